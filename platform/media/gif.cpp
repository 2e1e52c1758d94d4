/*
 * Composes the frames of a GIF one after another on a single RGBA canvas and stores a copy of the
 * canvas for each. The bytes are read twice: a scan for the screen size and frame count, then the
 * decoding walk, which must arrive at the same count. The walk carries the last frame's disposal
 * and rectangle along, because a frame's disposal takes effect just before the next one is
 * painted. Both entry points share this path and turn exceptions into failures.
 */
#include "platform/media/gif.h"

#include "platform/media/gif_records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace platform::media {
namespace {

using namespace gif_records;

void clear_rect(std::vector<uint8_t>& canvas, int width, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
        auto* row = canvas.data() + (static_cast<std::size_t>(y) * width + r.left) * 4;
        std::fill(row, row + static_cast<std::size_t>(r.right - r.left) * 4, uint8_t{0});
    }
}

// Decodes one frame's rows and paints them onto the canvas.
std::string paint_frame(GifFileType* gif, const Frame& frame, std::size_t index,
                        std::vector<uint8_t>& canvas, int width, int height) {
    const GifImageDesc& desc = *frame.desc;
    // A frame's own colour map wins over the screen's.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors) {
        return "gif: frame " + std::to_string(index) + " has no colour map";
    }
    const int colors = std::clamp(map->ColorCount, 0, 256);
    const int transparent = frame.control.TransparentColor;
    const Rect r = clip(desc, width, height);
    // Each index's RGBA as it lies in the canvas; indices that paint nothing (the transparent
    // one, those past the map) are marked with alpha 0, which no painted pixel has.
    std::array<uint32_t, 256> rgba{};
    for (int i = 0; i < colors; ++i) {
        if (i == transparent) continue;
        // Alpha 255 keeps even black apart from the unpainted mark: its bytes are 0, 0, 0, 255,
        // not all zero.
        const uint8_t p[4] = {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255};
        std::memcpy(&rgba[static_cast<std::size_t>(i)], p, 4);
    }

    return read_rows(gif, frame, index, [&](int y, const GifPixelType* in) {
        // y counts from the frame's top, so each row finds its own place on the canvas.
        const int cy = desc.Top + y;
        if (cy >= r.bottom || r.left >= r.right) return;
        // On a canvas 10 wide, row 2 and column 3 give byte (2 * 10 + 3) * 4 = 92.
        uint8_t* out = canvas.data() + (static_cast<std::size_t>(cy) * width + r.left) * 4;
        in += r.left - desc.Left;
        for (int cx = r.left; cx < r.right; ++cx, out += 4) {
            // A pixel index is one byte, so it cannot pass the table's 256 entries even when the
            // colour map is shorter.
            const uint32_t c = rgba[*in++];
            if (c != 0) std::memcpy(out, &c, 4);
        }
    });
}

// Decodes up to `max_frames` frames. A first pass reads only the headers so that the total size
// is checked before any canvas is allocated.
Decoded<Gif> decode_frames(std::span<const uint8_t> bytes, std::size_t max_frames) {
    Gif result;
    Layout layout;
    if (std::string why = scan(bytes, max_frames, layout); !why.empty()) {
        return Decoded<Gif>::failure(why);
    }
    result.width = layout.width;
    result.height = layout.height;
    const std::size_t frame_count = layout.frames;

    std::string error;
    Reader reader{bytes};
    GifHandle gif = open_gif(reader, error);
    if (!gif) return Decoded<Gif>::failure(error);
    const int width = result.width, height = result.height;
    std::vector<uint8_t> canvas(rgba_size(width, height), 0);
    std::vector<uint8_t> saved;  // Canvas before a "restore to previous" frame was painted.
    result.frames.reserve(frame_count);
    result.delays.reserve(frame_count);
    int last_disposal = DISPOSAL_UNSPECIFIED;
    Rect last_rect;
    std::size_t painted = 0;
    error = walk_frames(
        gif.get(), reader, frame_count, painted,
        [&](std::size_t index, const Frame& frame) -> std::string {
            if (last_disposal == DISPOSE_BACKGROUND) {
                clear_rect(canvas, width, last_rect);
            } else if (last_disposal == DISPOSE_PREVIOUS) {
                canvas = saved;
            }
            const int disposal = frame.control.DisposalMode;
            // Saved after the last frame's disposal and before this one is painted: if frame 1
            // restores to previous, frame 2 is painted over the canvas as it was just before frame
            // 1.
            if (disposal == DISPOSE_PREVIOUS) saved = canvas;

            // A frame with no area paints nothing, but its data is still passed over and it still
            // yields a picture and a delay.
            if (frame.desc->Width > 0 && frame.desc->Height > 0) {
                if (std::string why = paint_frame(gif.get(), frame, index, canvas, width, height);
                    !why.empty()) {
                    return why;
                }
            } else if (std::string why = skip_pixels(gif.get(), reader); !why.empty()) {
                return why;
            }
            last_disposal = disposal;
            last_rect = clip(*frame.desc, width, height);

            // Copied, not moved, since the next frame builds on this canvas.
            result.frames.push_back(Image{width, height, canvas});
            result.delays.push_back(delay_seconds(frame.control.DelayTime));
            return {};
        });
    // The frames gathered so far are dropped on an error; a partly decoded animation is not
    // returned.
    if (!error.empty()) return Decoded<Gif>::failure(error);
    if (painted != frame_count) return Decoded<Gif>::failure("gif: frames changed between passes");
    return Decoded<Gif>::success(std::move(result));
}

}  // namespace

Decoded<Gif> decode_gif(std::span<const uint8_t> bytes) {
    // A failed allocation throws, for one; the caller gets it as an error text.
    try {
        return decode_frames(bytes, kMaxGifFrames + 1);
    } catch (const std::exception& e) {
        return Decoded<Gif>::failure(std::string("gif: ") + e.what());
    }
}

Decoded<Image> decode_gif_first_frame(std::span<const uint8_t> bytes) {
    try {
        Decoded<Gif> gif = decode_frames(bytes, 1);
        if (!gif) return Decoded<Image>::failure(std::move(gif.error));
        // The picture is moved out of the animation, and its delay is dropped.
        return Decoded<Image>::success(std::move(gif.value->frames.front()));
    } catch (const std::exception& e) {
        return Decoded<Image>::failure(std::string("gif: ") + e.what());
    }
}

}  // namespace platform::media
