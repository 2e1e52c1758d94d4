// Encoding the pictures the cross-promotion cache writes: a GIF frame of 16
// colours (written with a palette) and a smooth photograph-like picture
// (written as RGBA), with the size of each file as a counter.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/media/png.h"

namespace {

using platform::media::Image;

Image gif_frame(int side) {
    Image image;
    image.width = image.height = side;
    image.rgba.resize(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Squares of 16 by 16 pixels share an index that grows by one per square across or
            // down and wraps at 16: x = 40, y = 250 gives 2 + 15 = 17, so index 1 and the colour
            // (16, 239, 90).
            const int c = (x / 16 + y / 16) % 16;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = static_cast<uint8_t>(c * 16);
            p[1] = static_cast<uint8_t>(255 - c * 16);
            p[2] = 90;
            // Index 0 is fully transparent, so the encoder has to carry alpha as well as colour.
            p[3] = c == 0 ? 0 : 255;
        }
    return image;
}

Image smooth_picture(int side) {
    Image image;
    image.width = image.height = side;
    image.rgba.resize(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * side + x) * 4];
            // Integer division keeps the ramp below 255: at side 512 the last column gives 511 *
            // 255 / 512 = 254.
            p[0] = static_cast<uint8_t>(x * 255 / side);
            p[1] = static_cast<uint8_t>(y * 255 / side);
            // The sine swings by 127 around 128, so the value stays within 1 to 255 and the cast
            // cannot wrap.
            p[2] = static_cast<uint8_t>(128 + 127 * std::sin((x + y) * 0.05));
            p[3] = 255;
        }
    return image;
}

// The caller builds the picture once, before the loop, so its cost stays out of the timing.
void encode(benchmark::State& state, const Image& image) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = platform::media::encode_png(image);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_EncodeGifFrame(benchmark::State& state) {
    encode(state, gif_frame(256));
}
BENCHMARK(BM_EncodeGifFrame)->Unit(benchmark::kMicrosecond);

void BM_EncodeSmoothPicture(benchmark::State& state) {
    encode(state, smooth_picture(512));
}
BENCHMARK(BM_EncodeSmoothPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
