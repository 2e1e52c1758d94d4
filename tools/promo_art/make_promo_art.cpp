// Draws the sample cross-promotion content the sample configuration names on
// the local server: an animated GIF and a full-screen picture for each
// promoted app. Built and run by scripts/make-promo-art.sh; the files are
// committed, so nothing here runs in a normal build.
//
//   make_promo_art GIF_DIR FULL_DIR
//
// Each GIF is a vehicle of the app's colour driving across a road in a loop,
// eight frames, in one of a few sizes; each picture is a 960 x 540 poster of
// the same vehicle.
#include <gif_lib.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// One promoted app; `package` gives the names of both its files.
struct App {
    const char* package;
    Rgb color;
    int width, height;  // of its GIF
};

// A palette picture: one colour index per pixel.
class Indexed {
  public:
    Indexed(int w, int h, std::uint8_t fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    // Clips to the picture, so a caller may start left of it: x = -10 with w = 25 paints columns 0
    // to 14.
    void rect(int x, int y, int w, int h, std::uint8_t c) {
        for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) px_[j * w_ + i] = c;
    }
    // Tests the centre of each pixel and paints it whole or not at all, since a palette index
    // cannot be mixed with its neighbour. The scan covers the whole picture, so a disc may lie
    // partly outside.
    void disc(float cx, float cy, float r, std::uint8_t c) {
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i)
                if ((i + 0.5f - cx) * (i + 0.5f - cx) + (j + 0.5f - cy) * (j + 0.5f - cy) <= r * r)
                    px_[j * w_ + i] = c;
    }
    int width() const { return w_; }
    int height() const { return h_; }
    std::uint8_t* row(int y) { return &px_[static_cast<size_t>(y) * w_]; }
    std::uint8_t at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

  private:
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

// The values index the vector that palette() returns, so both must keep the same order. kCount is
// then 8, the size of the GIF's colour map.
enum Colour : std::uint8_t { kSky, kRoad, kLine, kBody, kWindow, kWheel, kHub, kSun, kCount };

std::vector<Rgb> palette(Rgb body) {
    return {{120, 190, 240}, {60, 64, 72}, {240, 240, 240}, body,
            {200, 230, 250}, {25, 28, 34}, {190, 195, 200}, {255, 214, 90}};
}

// The scene at step `t` of 0..1 of the loop, in a picture of any size.
void draw_scene(Indexed& p, float t) {
    const int w = p.width(), h = p.height();
    // One hundredth of the shorter side, the unit of the small details: 1.28 for a 128 x 128 GIF,
    // 5.4 for the 960 x 540 poster.
    const float u = std::min(w, h) / 100.0f;
    p.disc(w * 0.82f, h * 0.22f, 9 * u, kSun);
    const int road = static_cast<int>(h * 0.68f);
    p.rect(0, road, w, h - road, kRoad);
    // The road marking repeats every 2 * dash pixels and moves by just that much over the loop, so
    // the end joins the start. At 128 x 128 dash is 23, the period 46 and the shift at t = 0.5 is
    // 23. The shorter side must be at least 6 pixels, or dash becomes 0 and the loop below does
    // not advance.
    const int dash = static_cast<int>(18 * u);
    const int shift = static_cast<int>(t * 2 * dash);
    // Starts one period left of the picture to fill the gap that the shift opens there.
    for (int x = -2 * dash + shift; x < w; x += 2 * dash)
        p.rect(x, road + static_cast<int>((h - road) / 2), dash, std::max(1, static_cast<int>(2 * u)), kLine);
    const int bw = static_cast<int>(w * 0.62f), bh = static_cast<int>(h * 0.3f);
    // The body sways by 3 units to either side over one full turn of the sine, so it is back in
    // the middle when the loop restarts.
    const int bx = static_cast<int>((w - bw) / 2 + std::sin(t * 6.2832f) * 3 * u);
    const int by = road - bh + static_cast<int>(u);
    p.rect(bx, by, bw, bh, kBody);
    // Windows start at 6, 28, 50 and 72 percent of the body's width, each 16 percent wide.
    for (int i = 0; i < 4; ++i)
        p.rect(bx + static_cast<int>(bw * (0.06f + i * 0.22f)), by + static_cast<int>(bh * 0.15f),
               static_cast<int>(bw * 0.16f), static_cast<int>(bh * 0.4f), kWindow);
    // Wheels are centred on the lower edge of the body and drawn after it, so they cover it.
    for (float wx : {0.22f, 0.78f}) {
        const float cx = bx + bw * wx, cy = static_cast<float>(by + bh), r = bh * 0.28f;
        p.disc(cx, cy, r, kWheel);
        // The small hub spot circles the wheel's centre once per loop, which makes the wheel seem
        // to turn.
        const float a = t * 6.2832f;
        p.disc(cx + std::cos(a) * r * 0.45f, cy + std::sin(a) * r * 0.45f, r * 0.25f, kHub);
    }
}

// The giflib calls write the file as they go, so their order is the order of its blocks: screen,
// loop extension, then a control block before each image.
void write_gif(const App& app, const std::string& path) {
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    if (!gif) throw std::runtime_error("cannot open " + path + ": " + GifErrorString(err));
    std::vector<GifColorType> colours(8);
    const auto pal = palette(app.color);
    for (int i = 0; i < kCount; ++i) colours[i] = {pal[i].r, pal[i].g, pal[i].b};
    // giflib accepts only a power of two as the size of a colour map.
    ColorMapObject* map = GifMakeMapObject(8, colours.data());
    // Selects GIF89a, the version that has the extension blocks used below.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, app.width, app.height, 8, kSky, map);
    // The last two bytes are the repeat count, low byte first, where 0 means no end.
    unsigned char loop[] = {1, 0, 0};  // loop for ever
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    constexpr int kFrames = 8;
    for (int f = 0; f < kFrames; ++f) {
        Indexed p(app.width, app.height, kSky);
        // t runs from 0 to 0.875. A frame at t = 1 would look like the first one and make the loop
        // pause.
        draw_scene(p, static_cast<float>(f) / kFrames);
        // The delay is in hundredths of a second, low byte first; eight frames make a loop of 0.72
        // s.
        unsigned char control[] = {0, 9, 0, 0};  // 0.09 s, no transparency
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        // No colour map of its own, so the frame uses the one from the screen descriptor.
        EGifPutImageDesc(gif, 0, 0, app.width, app.height, false, nullptr);
        for (int y = 0; y < app.height; ++y) EGifPutLine(gif, p.row(y), app.width);
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &err) != GIF_OK)
        throw std::runtime_error("cannot write " + path + ": " + GifErrorString(err));
    std::printf("wrote %s\n", path.c_str());
}

void write_poster(const App& app, const std::string& path) {
    constexpr int kW = 960, kH = 540;
    Indexed p(kW, kH, kSky);
    // One fixed moment of the loop: the body stands a little to the right and the hub spots are
    // off their starting place.
    draw_scene(p, 0.3f);
    // A band across the top in the app's colour, a lighter frame round it all.
    p.rect(0, 0, kW, 60, kBody);
    const auto pal = palette(app.color);
    std::vector<unsigned char> rgb(static_cast<size_t>(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The index picture becomes three bytes per pixel, as the JPEG encoder takes no
            // palette.
            const Rgb c = pal[p.at(x, y)];
            unsigned char* o = &rgb[(static_cast<size_t>(y) * kW + x) * 3];
            o[0] = c.r, o[1] = c.g, o[2] = c.b;
        }
    tjhandle tj = tjInitCompress();
    // Starting from null and 0 lets the library allocate the buffer, which is why tjFree() must
    // release it.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj, rgb.data(), kW, 0, kH, TJPF_RGB, &out, &size, TJSAMP_420, 80, 0) != 0)
        throw std::runtime_error(std::string("jpeg: ") + tjGetErrorStr2(tj));
    FILE* f = std::fopen(path.c_str(), "wb");
    // A short write, as on a full disk, counts as a failure too.
    if (!f || std::fwrite(out, 1, size, f) != size) throw std::runtime_error("cannot write " + path);
    std::fclose(f);
    tjFree(out);
    tjDestroy(tj);
    std::printf("wrote %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GIF_DIR FULL_DIR\n", argv[0]);
        return 2;
    }
    const std::string gifs = argv[1], full = argv[2];
    const App all[] = {
        {"com.zebgames.truck.parking", {200, 70, 40}, 128, 128},
        {"com.zebgames.taxi.sim", {230, 180, 20}, 96, 96},
        {"com.zebgames.offroad.jeep", {90, 130, 50}, 160, 120},
        {"com.zebgames.police.chase", {30, 60, 160}, 128, 128},
        {"com.zebgames.cargo.train", {120, 80, 60}, 200, 100},
        {"com.zebgames.school.bus", {240, 170, 0}, 96, 96},
        {"com.zebgames.ambulance.rescue", {210, 40, 50}, 128, 128},
        {"com.zebgames.tractor.farm", {60, 150, 70}, 160, 120},
        {"com.zebgames.fire.truck", {230, 70, 20}, 128, 128},
        {"com.zebgames.coach.tourist", {40, 140, 170}, 200, 100},
    };
    // The first failure ends the run with status 1; files written before it stay in place.
    try {
        for (const App& a : all) {
            write_gif(a, gifs + "/" + a.package + ".gif");
            write_poster(a, full + "/" + a.package + ".jpg");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_promo_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
