// Draws the pictures the game ships: the consent pages, the privacy and
// withdraw panels, the disclaimer, the start-up splash, and the
// cross-promotion icons the sample configuration names on the local server.
// Built and run by scripts/make-shipped-files.sh; the pictures are committed,
// so nothing here runs in a normal build.
//
//   make_shipped_art STREAMING_DIR ICONS_DIR [FONT_DIR]
//
// The layouts match the hit areas and labels the scene builders put over the
// pictures (app/scenes/consent_scene.cpp, privacy_panels.cpp, splash_scene.cpp).
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kInk{24, 32, 44};
constexpr Rgb kSoftInk{70, 82, 98};
constexpr Rgb kPaper{246, 248, 251};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kAccent{242, 158, 31};
constexpr Rgb kBlue{28, 88, 150};
constexpr Rgb kGreen{46, 160, 84};
constexpr Rgb kLine{188, 198, 210};
constexpr Rgb kMuted{200, 205, 212};

// A picture of RGBA bytes, row by row from the top left. The shapes all paint through blend(),
// which drops pixels outside, so they may reach over the edges.
class Canvas {
  public:
    // The buffer starts as zeros; filling it through rect() also makes every pixel opaque.
    Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4) {
        rect(0, 0, w, h, fill);
    }
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<std::uint8_t>& rgba() const { return px_; }

    // Mixes `c` into the pixel by the share `a`: a channel of 200 painted with 100 at a = 0.25
    // becomes 175. The pixel ends up opaque, so transparency set by alpha_from() is lost wherever
    // something is painted later.
    void blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
        a = std::min(a, 1.0f);
        std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * a);
        p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * a);
        p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * a);
        p[3] = 255;
    }
    // Alpha from the brightness (red channel) of `mask`, scaled by `scale`.
    void alpha_from(const Canvas& mask, float scale) {
        // Walks both buffers with one index, so the mask must have the same size as this canvas.
        // White at a scale of 0.85 gives an alpha of 216, black gives 0.
        for (size_t i = 0; i < px_.size(); i += 4)
            px_[i + 3] = static_cast<std::uint8_t>(mask.px_[i] * scale);
    }
    void rect(int x, int y, int w, int h, Rgb c, float a = 1) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) blend(i, j, c, a);
    }
    // A rounded rectangle with soft (anti-aliased) corners.
    void round_rect(int x, int y, int w, int h, int radius, Rgb c, float a = 1) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                // dx and dy say how far the pixel's centre lies inside a corner square, measured
                // from the centre of that corner's arc; between the corners they are 0. With a
                // radius of 8 the outermost corner pixel has dx = dy = 7.5, so d is about 10.6 and
                // nothing is painted. In the middle of a side d is 7.5, which gives full cover, so
                // straight sides stay sharp.
                float dx = std::max({0.0f, x + radius - (i + 0.5f), (i + 0.5f) - (x + w - radius)});
                float dy = std::max({0.0f, y + radius - (j + 0.5f), (j + 0.5f) - (y + h - radius)});
                float d = std::sqrt(dx * dx + dy * dy);
                blend(i, j, c, a * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // The border lies inside the rectangle, `t` pixels thick; the corners are painted twice, which
    // does not show in an opaque colour.
    void frame(int x, int y, int w, int h, int t, Rgb c) {
        rect(x, y, w, t, c);
        rect(x, y + h - t, w, t, c);
        rect(x, y, t, h, c);
        rect(x + w - t, y, t, h, c);
    }
    void disc(float cx, float cy, float radius, Rgb c) {
        // The box reaches one pixel beyond the radius to take in the soft rim.
        for (int j = static_cast<int>(cy - radius - 1); j <= cy + radius + 1; ++j)
            for (int i = static_cast<int>(cx - radius - 1); i <= cx + radius + 1; ++i) {
                float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy);
                // Cover falls from 1 to 0 over one pixel across the rim and is one half where the
                // distance equals the radius.
                blend(i, j, c, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // Stamps discs along the line about half a pixel apart, which gives it round ends. A length of
    // 10 makes 21 steps, and the added 1 keeps the division below from being by zero when both
    // ends are the same point.
    void thick_line(float x0, float y0, float x1, float y1, float width, Rgb c) {
        int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0)) * 2 + 1;
        for (int s = 0; s <= steps; ++s) {
            float t = static_cast<float>(s) / steps;
            disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
        }
    }
    void vertical_gradient(Rgb top, Rgb bottom) {
        for (int j = 0; j < h_; ++j) {
            // Runs from 0 in the top row to 1 in the bottom row, so the canvas must be at least
            // two rows high.
            float t = static_cast<float>(j) / (h_ - 1);
            Rgb c{static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * t),
                  static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * t),
                  static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * t)};
            rect(0, j, w_, 1, c);
        }
    }

  private:
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

// Owns the FreeType library and the two faces. Each Writer keeps a reference to it, so it must
// outlive them.
class Fonts {
  public:
    explicit Fonts(const std::string& dir) {
        if (FT_Init_FreeType(&lib_)) throw std::runtime_error("FreeType does not start");
        load(dir + "/DejaVuSans.ttf", &regular_);
        load(dir + "/DejaVuSans-Bold.ttf", &bold_);
    }
    ~Fonts() {
        // The faces go first, because closing the library would release them as well.
        FT_Done_Face(regular_);
        FT_Done_Face(bold_);
        FT_Done_FreeType(lib_);
    }
    FT_Face face(bool bold) const { return bold ? bold_ : regular_; }

  private:
    void load(const std::string& path, FT_Face* face) {
        // FreeType returns 0 for success; the 0 passed in asks for the first face of the file.
        if (FT_New_Face(lib_, path.c_str(), 0, face)) throw std::runtime_error("no font " + path);
    }
    FT_Library lib_ = nullptr;
    FT_Face regular_ = nullptr;
    FT_Face bold_ = nullptr;
};

enum class Align { Left, Center };

// The callers fill this with braces in the order of the fields, so a new field belongs at the end.
// `line_gap` times `size` is the distance between lines: 24 gives 32 pixels.
struct Style {
    int size = 24;
    bool bold = false;
    Rgb color = kInk;
    Align align = Align::Left;
    float line_gap = 1.35f;
};

// UTF-8 to code points (the texts are ASCII plus a few typographic marks).
std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte tells the length of the sequence, and the mask on the next line keeps its
        // payload bits. For the bytes C3 A9, n is 2, C3 & 1F is 3, and 3 * 64 + 29 (hex) gives E9,
        // the letter é.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        // The test against the size stops a sequence that is cut off at the end of the text.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Sets text onto a canvas with the shared faces. It holds only references, so the canvas and the
// fonts must outlive it.
class Writer {
  public:
    Writer(Canvas& canvas, const Fonts& fonts) : canvas_(canvas), fonts_(fonts) {}

    // Adds up the advances of the glyphs just as draw_line() moves its pen, skipping the same
    // glyphs that do not load, so centring and wrapping agree with what is drawn. FreeType counts
    // advances in 1/64 pixel, hence the shift by 6.
    int measure(const std::string& text, const Style& st) const {
        FT_Face f = prepare(st);
        int width = 0;
        for (char32_t cp : code_points(text)) {
            if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT)) continue;
            width += static_cast<int>(f->glyph->advance.x >> 6);
        }
        return width;
    }

    // Draws `text` wrapped to `width` from the top-left (x, y); returns the y below it.
    int paragraph(int x, int y, int width, const std::string& text, const Style& st) {
        // Reading word by word turns any run of spaces or line breaks into a single space.
        std::istringstream words(text);
        std::string word, line;
        // Cut to whole pixels: size 22 at a gap of 1.35 is 29.7 and gives 29.
        const int step = static_cast<int>(st.size * st.line_gap);
        // Draws the collected line and moves down one step. With no line collected it does
        // nothing, so an empty text returns y unchanged.
        auto flush = [&] {
            if (line.empty()) return;
            int lx = st.align == Align::Center ? x + (width - measure(line, st)) / 2 : x;
            // draw_line() wants the baseline, so the size is added to bring the letters below y.
            draw_line(lx, y + st.size, line, st);
            y += step;
            line.clear();
        };
        while (words >> word) {
            std::string wider = line.empty() ? word : line + " " + word;
            // A line is broken before the word that would make it too wide. A single word wider
            // than `width` still gets a line of its own and runs over the edge.
            if (!line.empty() && measure(wider, st) > width) {
                flush();
                line = word;
            } else {
                line = wider;
            }
        }
        // The last line has no following word to push it out.
        flush();
        return y;
    }

  private:
    FT_Face prepare(const Style& st) const {
        FT_Face f = fonts_.face(st.bold);
        // The face is shared by all styles and remembers its last size, so the size is set before
        // every use. A width of 0 means the same as the height.
        FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(st.size));
        return f;
    }
    void draw_line(int x, int baseline, const std::string& text, const Style& st) {
        FT_Face f = prepare(st);
        for (char32_t cp : code_points(text)) {
            // FT_LOAD_RENDER also turns the outline into a bitmap with one grey byte per pixel,
            // used below as the cover.
            if (FT_Load_Char(f, cp, FT_LOAD_RENDER)) continue;
            const FT_Bitmap& bm = f->glyph->bitmap;
            for (unsigned row = 0; row < bm.rows; ++row)
                for (unsigned col = 0; col < bm.width; ++col) {
                    // Rows are `pitch` bytes apart, which may be more than the width.
                    float a = bm.buffer[row * bm.pitch + col] / 255.0f;
                    // bitmap_left counts from the pen to the right and bitmap_top from the
                    // baseline upwards, while y grows downwards here, so the top is subtracted.
                    canvas_.blend(x + f->glyph->bitmap_left + static_cast<int>(col),
                                  baseline - f->glyph->bitmap_top + static_cast<int>(row), st.color,
                                  a);
                }
            x += static_cast<int>(f->glyph->advance.x >> 6);
        }
    }

    Canvas& canvas_;
    const Fonts& fonts_;
};

// Uses libpng's simplified interface, which wants the structure zeroed and the version set before
// the call. The row stride of 0 means that rows follow each other without gaps.
void write_png(const Canvas& c, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(c.width());
    image.height = static_cast<png_uint_32>(c.height());
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, c.rgba().data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
    std::printf("wrote %s\n", path.c_str());
}

// The encoder skips the alpha byte, so only opaque canvases suit this format. Colour is kept at
// full resolution (4:4:4), which keeps the edges of coloured text clean.
void write_jpeg(const Canvas& c, const std::string& path) {
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The library allocates `out`, as it comes in null, and tjFree() must release it.
    int rc = tjCompress2(tj, c.rgba().data(), c.width(), 0, c.height(), TJPF_RGBA, &out, &size,
                         TJSAMP_444, 90, TJFLAG_ACCURATEDCT);
    if (rc != 0) {
        tjDestroy(tj);
        throw std::runtime_error("cannot encode " + path);
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(tj);
    std::printf("wrote %s\n", path.c_str());
}

// ---------------------------------------------------------------- the pictures

void check_box(Canvas& c, int x, int y, int s, bool ticked) {
    c.round_rect(x, y, s, s, 8, ticked ? kGreen : kWhite);
    // An empty box is white with a border, a ticked one is solid green with a white tick.
    if (!ticked) {
        c.frame(x, y, s, s, 3, kSoftInk);
        return;
    }
    // Two strokes that share a point. With s = 60 they run from (13.2, 31.2) to (25.2, 43.2) and
    // on to (48, 16.8), and their round ends close the joint.
    c.thick_line(x + s * 0.22f, y + s * 0.52f, x + s * 0.42f, y + s * 0.72f, 7, kWhite);
    c.thick_line(x + s * 0.42f, y + s * 0.72f, x + s * 0.80f, y + s * 0.28f, 7, kWhite);
}

// Only the check box and the button row depend on `ticked`; everything else lands on the same
// pixels in both pictures.
void consent_page(const Fonts& fonts, bool ticked, const std::string& path) {
    Canvas c(1280, 720, kPaper);
    Writer w(c, fonts);
    c.rect(0, 0, 1280, 8, kAccent);
    w.paragraph(0, 38, 1280, "Before you start driving", {46, true, kBlue, Align::Center});
    w.paragraph(
        150, 112, 980,
        "City Bus Driver is free to play because it shows ads. Our advertising partners may "
        "use data from this device, such as its advertising identifier and how you play, "
        "to choose the ads you see and to measure them.",
        {22, false, kSoftInk, Align::Center});
    w.paragraph(170, 228, 940, "Privacy policy (summary)", {20, true, kInk});
    // The privacy text label is drawn by the game inside this frame.
    c.rect(160, 256, 960, 196, kWhite);
    c.frame(160, 256, 960, 196, 2, kLine);
    // The box ends at x = 210, and the sentence beside it starts at 235.
    check_box(c, 150, 480, 60, ticked);
    w.paragraph(235, 482, 900,
                "I agree that City Bus Driver and its advertising partners may use data from this "
                "device for advertising.",
                {24, false, kInk});
    // The button has the same place in both states, 540 + 200 + 540 = 1280, so it is centred; the
    // colour and the hint beside it tell them apart.
    if (ticked) {
        c.round_rect(540, 600, 200, 80, 16, kAccent);
        w.paragraph(540, 620, 200, "OK", {34, true, kWhite, Align::Center});
    } else {
        c.round_rect(540, 600, 200, 80, 16, kMuted);
        w.paragraph(540, 620, 200, "OK", {34, true, kWhite, Align::Center});
        w.paragraph(760, 626, 400, "Tick the box to continue.", {20, false, kSoftInk});
    }
    w.paragraph(0, 690, 1280, "You can withdraw your consent at any time: main menu, Privacy.",
                {16, false, kSoftInk, Align::Center});
    write_jpeg(c, path);
}

void privacy_panel(const Fonts& fonts, const std::string& path) {
    Canvas c(1000, 640, kPaper);
    Writer w(c, fonts);
    c.rect(0, 0, 1000, 90, kBlue);
    w.paragraph(0, 20, 1000, "Privacy Policy", {40, true, kWhite, Align::Center});
    // The privacy text label and the consent check box are drawn by the game.
    c.rect(50, 110, 900, 350, kWhite);
    c.frame(50, 110, 900, 350, 2, kLine);
    w.paragraph(60, 466, 880, "Your consent to personalised ads:", {18, true, kSoftInk});
    // Drawn last, so the border lies over the header bar and the paper alike.
    c.frame(0, 0, 1000, 640, 3, kBlue);
    write_jpeg(c, path);
}

void withdraw_panel(const Fonts& fonts, const std::string& path) {
    Canvas c(700, 400, kPaper);
    Writer w(c, fonts);
    c.rect(0, 0, 700, 80, kAccent);
    w.paragraph(0, 18, 700, "Withdraw consent?", {36, true, kWhite, Align::Center});
    // The y returned lies below the last wrapped line, so the next sentence follows however many
    // lines this one takes.
    int y = w.paragraph(50, 104, 600,
                        "If you withdraw, City Bus Driver asks for your consent again the next "
                        "time you start the game.",
                        {22, false, kInk, Align::Center});
    w.paragraph(50, y + 14, 600, "Your progress, buses and coins are kept.",
                {20, false, kSoftInk, Align::Center});
    c.frame(0, 0, 700, 400, 3, kAccent);
    write_jpeg(c, path);
}

// The plate is painted opaque with its text first, and the rounded shape is cut out afterwards
// through a second canvas used as a mask.
void disclaimer(const Fonts& fonts, const std::string& path) {
    Canvas plate(900, 160, kInk);
    Writer w(plate, fonts);
    w.paragraph(0, 18, 900, "Disclaimer", {28, true, kAccent, Align::Center});
    w.paragraph(40, 62, 820,
                "This game is a simulation made for fun. Drive safely and follow the traffic "
                "rules in real life. All bus lines, brands and places in the game are fictional.",
                {19, false, kWhite, Align::Center});
    // A translucent rounded plate, so the splash behind it stays visible.
    Canvas mask(900, 160, Rgb{0, 0, 0});
    mask.round_rect(0, 0, 900, 160, 22, kWhite);
    // Must come after all the painting, since blend() makes pixels opaque again. The plate and its
    // text get an alpha of 216, the area outside the rounded corners 0.
    plate.alpha_from(mask, 0.85f);
    write_png(plate, path);
}

// (x, y) is the top left of the body, which is 520 x 170. The wheels are centred on its lower edge
// and reach 36 pixels below it, so the whole bus is 206 high.
void bus(Canvas& c, int x, int y) {
    c.round_rect(x, y, 520, 170, 26, kAccent);
    c.rect(x + 20, y + 118, 480, 10, Rgb{210, 120, 20});
    // Five windows, 84 apart and 70 wide; the last ends at x + 430, clear of the door at x + 450.
    for (int i = 0; i < 5; ++i)
        c.round_rect(x + 24 + i * 84, y + 24, 70, 64, 8, Rgb{190, 225, 245});
    c.round_rect(x + 450, y + 24, 50, 120, 8, Rgb{190, 225, 245});  // the door
    c.rect(x + 474, y + 26, 2, 116, kSoftInk);
    // Painted after the body, so the wheels cover its lower edge.
    for (int wx : {x + 110, x + 400}) {
        c.disc(static_cast<float>(wx), static_cast<float>(y + 170), 36, kInk);
        c.disc(static_cast<float>(wx), static_cast<float>(y + 170), 15, kMuted);
    }
    c.rect(x + 500, y + 100, 14, 24, Rgb{255, 236, 150});  // head light
}

// Painted from back to front: sky, buildings, road, lane marks, bus, text. Each layer covers the
// one before it, so the order matters.
void user_splash(const Fonts& fonts, const std::string& path) {
    Canvas c(1280, 720, kBlue);
    c.vertical_gradient(Rgb{92, 170, 230}, Rgb{28, 88, 150});
    for (int i = 0; i < 9; ++i) {  // skyline
        // The remainder gives uneven heights that are the same on every run: 90, 127, 164, 201,
        // 118 and so on, always from 90 to 209.
        int h = 90 + (i * 37) % 120;
        // Each building ends at y = 400, where the road begins.
        c.rect(40 + i * 140, 400 - h, 110, h, Rgb{60, 120, 175});
    }
    c.rect(0, 400, 1280, 320, Rgb{52, 58, 66});
    // The last mark starts at 1240 and would end at 1300; blend() drops what lies beyond 1280.
    for (int i = 0; i < 12; ++i) c.rect(30 + i * 110, 470, 60, 8, kWhite);
    // 380 + 520 + 380 = 1280, so the bus is centred. Its body ends at y = 392 and the wheels at
    // 428, which puts them on the road.
    bus(c, 380, 222);
    Writer w(c, fonts);
    w.paragraph(0, 46, 1280, "City Bus Driver", {76, true, kWhite, Align::Center});
    w.paragraph(0, 148, 1280, "ZEB Games", {28, false, Rgb{225, 238, 250}, Align::Center});
    write_jpeg(c, path);
}

// One promoted app: `package` names the file, `initials` are the letters drawn on it.
struct Icon {
    const char* package;
    const char* initials;
    Rgb color;
};

// Works like the disclaimer plate, but with a scale of 1, so the face stays opaque and only the
// corners become clear. That needs PNG, as JPEG has no alpha.
void icon(const Fonts& fonts, const Icon& i, const std::string& dir) {
    Canvas face(128, 128, i.color);
    Writer w(face, fonts);
    w.paragraph(0, 30, 128, i.initials, {48, true, kWhite, Align::Center});
    Canvas mask(128, 128, Rgb{0, 0, 0});
    mask.round_rect(0, 0, 128, 128, 26, kWhite);
    face.alpha_from(mask, 1.0f);
    write_png(face, dir + "/" + i.package + ".png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s STREAMING_DIR ICONS_DIR [FONT_DIR]\n", argv[0]);
        return 2;
    }
    const std::string streaming = argv[1];
    const std::string icons = argv[2];
    const std::string font_dir = argc > 3 ? argv[3] : "/usr/share/fonts/truetype/dejavu";
    try {
        // Created inside the try block so that a missing font is reported like a failed write. The
        // same faces serve every picture.
        Fonts fonts(font_dir);
        // A prefix of the file name as well as the folder: adding "Disclaimer.png" gives
        // BusSim_Disclaimer.png in STREAMING_DIR.
        const std::string p = streaming + "/BusSim_";
        consent_page(fonts, false, p + "ConsentS1.jpg");
        consent_page(fonts, true, p + "ConsentS2.jpg");
        privacy_panel(fonts, p + "PrivacyPanel.jpg");
        withdraw_panel(fonts, p + "WithDrawpanel.jpg");
        disclaimer(fonts, p + "Disclaimer.png");
        user_splash(fonts, p + "UserSplash.jpg");
        const Icon all[] = {
            {"com.zebgames.truck.parking", "TP", {200, 70, 40}},
            {"com.zebgames.taxi.sim", "TX", {230, 180, 20}},
            {"com.zebgames.offroad.jeep", "OJ", {90, 130, 50}},
            {"com.zebgames.police.chase", "PC", {30, 60, 160}},
            {"com.zebgames.cargo.train", "CT", {120, 80, 60}},
            {"com.zebgames.school.bus", "SB", {240, 170, 0}},
            {"com.zebgames.ambulance.rescue", "AR", {210, 40, 50}},
            {"com.zebgames.tractor.farm", "TF", {60, 150, 70}},
            {"com.zebgames.fire.truck", "FT", {230, 70, 20}},
            {"com.zebgames.coach.tourist", "CO", {40, 140, 170}},
        };
        // The first failure leaves the loop through the handler below, with status 1; pictures
        // already written stay.
        for (const Icon& i : all) icon(fonts, i, icons);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_shipped_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
