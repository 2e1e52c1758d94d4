// Draws the sample cross-promotion content the sample configuration names on
// the local server: an animated GIF and a full-screen picture for each
// promoted app, from the game's own drawings (assets/art: the buses, the cars,
// the roofs, trees, the stop and its people). Built and run by
// scripts/make-promo-art.sh; the files are committed, so nothing here runs in a
// normal build.
//
//   make_promo_art ART_DIR GIF_DIR FULL_DIR
//
// Both show the town from above, as the game does: a street between roofs and
// trees with a bus stop. Each GIF is the app's bus driving down it, the town
// sliding by in a seamless loop of eight frames, in one of a few sizes; each
// picture is a 960 x 540 poster of the same street with the app's name and a
// call to action ("INSTALL NOW").
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gif_lib.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Rgb {
    std::uint8_t r, g, b;
};

struct App {
    const char* package;
    Rgb color;
    int bus;            // which of the game's buses stands for it
    int width, height;  // of its GIF
};

// A software canvas with the drawings rasterised at the sizes asked for.
class Canvas {
  public:
    Canvas(const std::string& art, int w, int h) : art_(art), w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) throw std::runtime_error(SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~Canvas() {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(float x, float y, float w, float h, Rgb c, std::uint8_t a = 255) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
        const SDL_FRect r{x, y, w, h};
        SDL_RenderFillRectF(renderer_, &r);
    }
    // A rectangle with round corners, row by row.
    void rounded(float x, float y, float w, float h, float radius, Rgb c, std::uint8_t a = 255) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
        for (int j = 0; j < static_cast<int>(h); ++j) {
            const float dy = std::max(0.0f, std::max(radius - j - 0.5f, j + 0.5f - (h - radius)));
            const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
            SDL_RenderDrawLineF(renderer_, x + inset, y + j, x + w - inset - 1, y + j);
        }
    }
    // Drawing `name` `w` x `h` around (cx, cy), turned clockwise by `degrees`, tinted.
    void art(const std::string& name, float cx, float cy, float w, float h, float degrees = 0,
             Rgb tint = {255, 255, 255}) {
        SDL_Texture* t = texture(name, static_cast<int>(w), static_cast<int>(h));
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        const SDL_FRect r{cx - w / 2, cy - h / 2, w, h};
        SDL_RenderCopyExF(renderer_, t, nullptr, &r, degrees, nullptr, SDL_FLIP_NONE);
    }
    // Bold text, its left edge at x (or centred on x when `centre`), its middle at y.
    void text(const std::string& s, float x, float y, int size, Rgb c, bool centre = false) {
        TTF_Font* font = TTF_OpenFont(kBoldFont, size);
        if (!font) throw std::runtime_error(std::string("font: ") + TTF_GetError());
        SDL_Surface* shape = TTF_RenderUTF8_Blended(font, s.c_str(), {c.r, c.g, c.b, 255});
        TTF_CloseFont(font);
        if (!shape) throw std::runtime_error(TTF_GetError());
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, shape);
        const SDL_FRect r{centre ? x - shape->w / 2.0f : x, y - shape->h / 2.0f,
                          static_cast<float>(shape->w), static_cast<float>(shape->h)};
        SDL_RenderCopyF(renderer_, t, nullptr, &r);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(shape);
    }
    // The pixels as tightly packed RGB.
    std::vector<std::uint8_t> rgb() {
        SDL_RenderFlush(renderer_);
        std::vector<std::uint8_t> out(static_cast<size_t>(w_) * h_ * 3);
        for (int y = 0; y < h_; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
            for (int x = 0; x < w_; ++x)
                for (int k = 0; k < 3; ++k)
                    out[(static_cast<size_t>(y) * w_ + x) * 3 + k] = row[x * 4 + k];
        }
        return out;
    }

  private:
    SDL_Texture* texture(const std::string& name, int w, int h) {
        const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
        if (auto it = textures_.find(key); it != textures_.end()) return it->second;
        const std::string path = art_ + "/" + name + ".svg";
        SDL_RWops* io = SDL_RWFromFile(path.c_str(), "rb");
        SDL_Surface* s = io ? IMG_LoadSizedSVG_RW(io, std::max(w, 1), std::max(h, 1)) : nullptr;
        if (io) SDL_RWclose(io);
        if (!s) throw std::runtime_error("cannot draw " + path + ": " + IMG_GetError());
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return textures_[key] = t;
    }

    std::string art_;
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
};

constexpr Rgb kGrass{92, 148, 81};
constexpr Rgb kAsphalt{61, 64, 71};
constexpr Rgb kPavement{184, 180, 170};
constexpr Rgb kKerb{150, 146, 138};
constexpr Rgb kMarking{236, 236, 226};
constexpr Rgb kInk{24, 32, 44};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kAction{242, 158, 31};
constexpr Rgb kActionLip{184, 112, 14};

// The proportions of the game's drawings (their view boxes).
constexpr float kBusLength[10] = {200, 220, 220, 240, 240, 260, 240, 220, 280, 260};
constexpr float kBusWidth[10] = {52, 52, 52, 54, 54, 54, 52, 52, 52, 54};

// The street at `shift` (0..1 of one stretch of town) in a canvas of any size: roofs and trees
// above and below a road across the middle, a stop with people on the near pavement, a car
// coming the other way and the app's bus. One stretch is `u` * 400 wide, so a shift of 1 looks
// like 0: the loop of the GIF has no seam.
void draw_street(Canvas& c, const App& app, float shift, float bus_share) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float u = h / 270.0f;  // the poster's half height is the unit of everything
    const float road_h = 70 * u, walk = 14 * u;
    const float road_y = h / 2 - road_h / 2;
    const float stretch = 400 * u;
    const float off = -shift * stretch;
    c.fill(0, 0, w, h, kGrass);
    c.fill(0, road_y - walk, w, walk, kPavement);
    c.fill(0, road_y + road_h, w, walk, kPavement);
    c.fill(0, road_y - 2 * u, w, 2 * u, kKerb);
    c.fill(0, road_y + road_h, w, 2 * u, kKerb);
    c.fill(0, road_y, w, road_h, kAsphalt);
    const float dash = 25 * u;  // 400 / 25 / 2 = 8 dashes a stretch
    for (float x = std::fmod(off, 2 * dash) - 2 * dash; x < w; x += 2 * dash)
        c.fill(x, h / 2 - 1.5f * u, dash, 3 * u, kMarking);

    const char* roofs[] = {"roof_gable", "roof_flat", "roof_hip", "roof_garden"};
    const char* trees[] = {"tree_round", "tree_pine", "tree_bush"};
    const float roof = 105 * u;
    const int stretches = static_cast<int>(w / stretch) + 2;
    for (int s = -1; s < stretches; ++s) {
        const float x0 = off + s * stretch;
        for (int k = 0; k < 2; ++k) {
            const float x = x0 + (k * 200 + 60) * u;
            const float above = road_y - walk - roof / 2 - 10 * u;
            const float below = road_y + road_h + walk + roof / 2 + 10 * u;
            c.art("building_shadow", x + 8 * u, above + 8 * u, roof * 1.1f, roof * 1.1f);
            c.art(roofs[k * 2], x, above, roof, roof);
            c.art("building_shadow", x + 100 * u + 8 * u, below + 8 * u, roof * 1.1f, roof * 1.1f);
            c.art(roofs[k * 2 + 1], x + 100 * u, below, roof, roof);
            c.art(trees[k], x + 110 * u, road_y - walk - 28 * u, 44 * u, 44 * u);
            c.art(trees[2 - k], x + 10 * u, road_y + road_h + walk + 26 * u, 40 * u, 40 * u);
        }
        // The stop, once a stretch, with its people waiting on the pavement.
        const float stop = x0 + 300 * u;
        c.art("shelter", stop, road_y - walk - 2 * u, 14 * u, 50 * u, 90);
        for (int p = 0; p < 3; ++p)
            c.art("person_" + std::to_string((p + s + 6) % 6) + "_0", stop - 18 * u + p * 16 * u,
                  road_y - walk / 2 - 2 * u, 15 * u, 15 * u, 180);
    }
    // A car on the far lane, coming the other way.
    // Twice its stretch a loop, so it too comes round to where it started.
    const float car_x = std::fmod(2 * off + 10 * stretch, stretch) + 0.1f * stretch;
    c.art("car_sedan_paint", car_x, road_y + road_h * 0.25f, 24 * u, 54 * u, -90, {200, 60, 60});
    c.art("car_sedan_trim", car_x, road_y + road_h * 0.25f, 24 * u, 54 * u, -90);
    // The bus on the near lane, its nose to the right.
    const float len = w * bus_share, wid = len * kBusWidth[app.bus] / kBusLength[app.bus];
    const float bx = w / 2, by = road_y + road_h * 0.72f;
    c.art("bus_" + std::to_string(app.bus), bx, by, wid, len, 90);
}

// "com.zebgames.truck.parking" -> "Truck Parking".
std::string title_of(const App& app) {
    std::string p = app.package, out;
    p = p.substr(p.find('.', p.find('.') + 1) + 1);
    bool up = true;
    for (char ch : p) {
        if (ch == '.') {
            out += ' ';
            up = true;
        } else {
            out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            up = false;
        }
    }
    return out;
}

void write_gif(const std::string& art, const App& app, const std::string& path) {
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    if (!gif) throw std::runtime_error("cannot open " + path + ": " + GifErrorString(err));
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, app.width, app.height, 8, 0, nullptr);
    unsigned char loop[] = {1, 0, 0};  // loop for ever
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    constexpr int kFrames = 8;
    const size_t n = static_cast<size_t>(app.width) * app.height;
    for (int f = 0; f < kFrames; ++f) {
        Canvas c(art, app.width, app.height);
        draw_street(c, app, static_cast<float>(f) / kFrames, 0.62f);
        const std::vector<std::uint8_t> px = c.rgb();
        std::vector<GifByteType> r(n), g(n), b(n), index(n);
        for (size_t i = 0; i < n; ++i) r[i] = px[i * 3], g[i] = px[i * 3 + 1], b[i] = px[i * 3 + 2];
        int colours = 256;
        std::vector<GifColorType> map(256);
        if (GifQuantizeBuffer(app.width, app.height, &colours, r.data(), g.data(), b.data(),
                              index.data(), map.data()) != GIF_OK)
            throw std::runtime_error("cannot reduce the colours of " + path);
        ColorMapObject* local = GifMakeMapObject(256, map.data());
        unsigned char control[] = {0, 9, 0, 0};  // 0.09 s, no transparency
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        EGifPutImageDesc(gif, 0, 0, app.width, app.height, false, local);
        for (int y = 0; y < app.height; ++y)
            EGifPutLine(gif, &index[static_cast<size_t>(y) * app.width], app.width);
        GifFreeMapObject(local);
    }
    if (EGifCloseFile(gif, &err) != GIF_OK)
        throw std::runtime_error("cannot write " + path + ": " + GifErrorString(err));
    std::printf("wrote %s\n", path.c_str());
}

void write_poster(const std::string& art, const App& app, const std::string& path) {
    constexpr int kW = 960, kH = 540;
    Canvas c(art, kW, kH);
    draw_street(c, app, 0.3f, 0.36f);
    // The app's name on a band of its colour, top left.
    const std::string title = title_of(app);
    c.rounded(28, 26, 560, 118, 22, {0, 0, 0}, 70);
    c.rounded(24, 20, 560, 118, 22, app.color, 240);
    c.text(title, 52, 64, 50, kWhite);
    c.text("Drive the town. Free to play.", 54, 112, 22, kWhite);
    // The call to action, bottom right, as the game's buttons look: a lip under a rounded face.
    const float bx = kW - 24 - 330, by = kH - 24 - 96;
    c.rounded(bx, by + 6, 330, 90, 20, {0, 0, 0}, 80);
    c.rounded(bx, by, 330, 90, 20, kActionLip);
    c.rounded(bx, by, 330, 82, 20, kAction);
    c.text("INSTALL NOW", bx + 165, by + 41, 38, kInk, true);
    std::vector<std::uint8_t> rgb = c.rgb();
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj, rgb.data(), kW, 0, kH, TJPF_RGB, &out, &size, TJSAMP_420, 85, 0) != 0)
        throw std::runtime_error(std::string("jpeg: ") + tjGetErrorStr2(tj));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(out, 1, size, f) != size)
        throw std::runtime_error("cannot write " + path);
    std::fclose(f);
    tjFree(out);
    tjDestroy(tj);
    std::printf("wrote %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ART_DIR GIF_DIR FULL_DIR\n", argv[0]);
        return 2;
    }
    const std::string art = argv[1], gifs = argv[2], full = argv[3];
    const App all[] = {
        {"com.zebgames.truck.parking", {200, 70, 40}, 8, 128, 128},
        {"com.zebgames.taxi.sim", {230, 180, 20}, 0, 96, 96},
        {"com.zebgames.offroad.jeep", {90, 130, 50}, 4, 160, 120},
        {"com.zebgames.police.chase", {30, 60, 160}, 2, 128, 128},
        {"com.zebgames.cargo.train", {120, 80, 60}, 9, 200, 100},
        {"com.zebgames.school.bus", {240, 170, 0}, 0, 96, 96},
        {"com.zebgames.ambulance.rescue", {210, 40, 50}, 1, 128, 128},
        {"com.zebgames.tractor.farm", {60, 150, 70}, 6, 160, 120},
        {"com.zebgames.fire.truck", {230, 70, 20}, 5, 128, 128},
        {"com.zebgames.coach.tourist", {40, 140, 170}, 3, 200, 100},
    };
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "make_promo_art: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    try {
        for (const App& a : all) {
            write_gif(art, a, gifs + "/" + a.package + ".gif");
            write_poster(art, a, full + "/" + a.package + ".jpg");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_promo_art: %s\n", e.what());
        rc = 1;
    }
    TTF_Quit();
    SDL_Quit();
    return rc;
}
