/*
 * Opens giflib over bytes in memory and checks a GIF's sizes in a first pass that decompresses no
 * pixels. giflib pulls its input through a callback that advances the shared Reader, whose
 * position also tells walk_frames when the input has run out. scan opens the handle, checks the
 * logical screen, then lets walk_frames call back for each image. Errors travel as text, an empty
 * string meaning success.
 */
#include "platform/media/gif_records.h"

#include <algorithm>
#include <cstring>

#include "platform/media/gif.h"
#include "platform/media/image.h"

namespace platform::media::gif_records {
namespace {

int read_from_memory(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    if (length <= 0) return 0;
    // pos never passes the end, so the subtraction cannot wrap. With 10 bytes, pos 8 and length 5,
    // 2 bytes are copied; the short count tells giflib the input ended.
    std::size_t n = std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->pos);
    if (n > 0) std::memcpy(out, reader->bytes.data() + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

std::string gif_error_text(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "error " + std::to_string(code);
}

}  // namespace

std::string gif_failure(const std::string& step, const GifFileType* gif) {
    return "gif: " + step + ": " + gif_error_text(gif->Error);
}

GifHandle open_gif(Reader& reader, std::string& error) {
    int code = 0;
    GifHandle gif(DGifOpen(&reader, read_from_memory, &code));
    if (!gif) error = "gif: " + gif_error_text(code);
    return gif;
}

// A frame 20 wide at Left 90 on a canvas 100 wide spans 90 to 100; at Left 120 both edges become
// 100, an empty rectangle.
Rect clip(const GifImageDesc& desc, int width, int height) {
    Rect r;
    r.left = std::min(desc.Left, width);
    r.top = std::min(desc.Top, height);
    r.right = std::min(desc.Left + desc.Width, width);
    r.bottom = std::min(desc.Top + desc.Height, height);
    return r;
}

std::string skip_pixels(GifFileType* gif, const Reader& reader) {
    int code_size = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &code_size, &block) == GIF_ERROR) return gif_failure("pixels", gif);
    // giflib sets block to null at the terminator. Each sub-block takes at least one input byte,
    // so the input size bounds the loop.
    for (std::size_t i = 0; block != nullptr && i <= reader.bytes.size(); ++i) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return gif_failure("pixels", gif);
    }
    return block == nullptr ? std::string{} : "gif: pixel data never ends";
}

float delay_seconds(int hundredths) {
    return hundredths <= 1 ? kGifDefaultDelay : static_cast<float>(hundredths) / 100.0f;
}

std::string scan(std::span<const uint8_t> bytes, std::size_t max_frames, Layout& layout) {
    if (bytes.empty()) return "gif: empty input";
    std::string error;
    Reader reader{bytes};
    GifHandle gif = open_gif(reader, error);
    if (!gif) return error;
    if (std::string why = check_image_size(gif->SWidth, gif->SHeight); !why.empty()) {
        return "gif: logical screen: " + why;
    }
    layout.width = gif->SWidth;
    layout.height = gif->SHeight;
    const std::size_t canvas_pixels =
        static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height);
    std::size_t output_pixels = 0, decoded_pixels = 0;
    error = walk_frames(
        gif.get(), reader, max_frames, layout.frames,
        [&](std::size_t index, const Frame& frame) -> std::string {
            const GifImageDesc& desc = *frame.desc;
            // index counts from 0, so the 4097th frame is the first refused.
            if (index >= kMaxGifFrames) {
                return "gif: more than " + std::to_string(kMaxGifFrames) + " frames";
            }
            // Empty frames skip a check that would refuse them, yet still count a whole canvas
            // below.
            if (desc.Width > 0 && desc.Height > 0) {
                if (std::string why = check_image_size(desc.Width, desc.Height); !why.empty()) {
                    return "gif: frame " + std::to_string(index) + ": " + why;
                }
            }
            output_pixels += canvas_pixels;
            decoded_pixels +=
                static_cast<std::size_t>(desc.Width) * static_cast<std::size_t>(desc.Height);
            // A 1024x1024 canvas reaches the limit at exactly 32 frames; the 33rd is refused.
            if (output_pixels > kMaxGifTotalPixels || decoded_pixels > kMaxGifTotalPixels) {
                return "gif: animation too large: over " + std::to_string(kMaxGifTotalPixels) +
                       " px over all frames";
            }
            return skip_pixels(gif.get(), reader);
        });
    if (!error.empty()) return error;
    if (layout.frames == 0) return "gif: no frames";
    return {};
}

}  // namespace platform::media::gif_records
