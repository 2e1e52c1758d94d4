// Feeds arbitrary bytes to what the GIF cache reads from the data folder and
// the network: the metadata text, and a GIF decoded under the cache's limits.
// Beyond "no crash, no sanitizer report", it checks what the read-back relies
// on: an accepted metadata text is within the limits and prints back to text
// that parses to the same numbers, and an accepted GIF is within the limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/crosspromo/gif_metadata.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ParsedGifMetadata parsed = parse_gif_metadata(bytes);
    require(parsed.value.has_value() == parsed.error.empty());
    if (parsed.value) {
        const GifMetadata& m = *parsed.value;
        require(GifLimits::check(m.frame_count, m.width, m.height).empty());
        require(m.delays.size() <= static_cast<size_t>(m.frame_count));
        ParsedGifMetadata again = parse_gif_metadata(m.text());
        require(again.value && again.value->frame_count == m.frame_count &&
                again.value->width == m.width && again.value->height == m.height &&
                again.value->id == m.id && again.value->delays.size() == m.delays.size());
    }
    if (size >= 6 && bytes.compare(0, 3, "GIF") == 0) {
        auto gif = CrossPromoPicture::decode_gif(bytes);
        if (gif) {
            const long long frames = static_cast<long long>(gif.value->frames.size());
            require(GifLimits::check(frames, gif.value->width, gif.value->height).empty());
        }
    }
    return 0;
}
