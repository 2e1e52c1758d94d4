// Arbitrary bytes straight into the GIF decoder. A whole animation is well formed frame by
// frame, within the frame limit, with a positive delay for each frame; and the first-frame
// decoder, which stops early, must agree with it on every GIF that decodes whole.
//
// Seeds: fuzz/corpus/gif_decode/ (a two-frame animation from the media tests; a local colour
// map over a transparent index; each disposal in turn; an interlaced frame under one that runs
// off the screen).

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_checks.h"
#include "fuzz/image_checks.h"
#include "platform/media/gif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::media;
    using fuzz::require;
    const std::span<const std::uint8_t> bytes(data, size);
    const Decoded<Gif> gif = decode_gif(bytes);
    require(gif.ok() == gif.error.empty());
    if (!gif) {
        require(gif.error.starts_with("gif: "));
        return 0;
    }
    require(!gif.value->frames.empty() && gif.value->frames.size() <= kMaxGifFrames);
    require(gif.value->frames.size() == gif.value->delays.size());
    for (std::size_t i = 0; i < gif.value->frames.size(); ++i) {
        const Image& frame = gif.value->frames[i];
        require(fuzz::well_formed(frame) && frame.width == gif.value->width &&
                frame.height == gif.value->height);
        require(gif.value->delays[i] > 0.0f);
    }
    const Decoded<Image> first = decode_gif_first_frame(bytes);
    require(first.ok() && first.value->width == gif.value->width &&
            first.value->height == gif.value->height &&
            first.value->rgba == gif.value->frames.front().rgba);
    return 0;
}
