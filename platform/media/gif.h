#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/media/image.h"

namespace platform::media {

/// An animation decoded from a GIF, owning its frames. Every frame is the full logical screen
/// as it should be shown at that step, already composed from the earlier frames.
struct Gif {
    /// Logical screen size in pixels; every frame has this size.
    int width = 0, height = 0;
    /// Composed frames in display order.
    std::vector<Image> frames;
    /// How long each frame stays on screen, in seconds; same length as `frames`.
    std::vector<float> delays;
};

/// One composed frame of a GIF as palette indices: pixel i (row after row) shows
/// `palette[indices[i]]`, each entry the four RGBA bytes as they lie in memory. A frame that
/// shows more than 256 colours at once (frames with local colour maps drawn over each other) has
/// neither and holds its pixels in `rgba` instead.
struct IndexedFrame {
    int width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> rgba;
};

/// An animation decoded from a GIF to the palette indices of its composed frames.
struct IndexedGif {
    int width = 0, height = 0;
    std::vector<IndexedFrame> frames;
    std::vector<float> delays;
};

/// Delay, in seconds, used for frames whose GIF delay is 0 or 1 hundredths. Players commonly
/// treat those as unset, because files made for old browsers rely on that.
inline constexpr float kGifDefaultDelay = 0.1f;

/// Decodes every frame of a GIF held in `bytes` (borrowed for the call only).
/// The canvas starts fully transparent; "restore to background" clears to transparent too, not
/// to the background colour index. Parts of a frame outside the logical screen are cut off.
/// Palette indices beyond the colour map are left unpainted, like the transparent index.
/// A missing trailer is accepted when the input ends exactly after a complete block; anything
/// else truncated or corrupt is refused, as are sizes over the limits in image.h.
Decoded<Gif> decode_gif(std::span<const uint8_t> bytes);

/// Decodes every frame of a GIF like decode_gif, with the same rules, limits and errors, but
/// keeps each composed frame as palette indices: frame i shows exactly the pixels of decode_gif's
/// frame i. An animation whose frames each cover the screen keeps the GIF's own indices, so no
/// frame is turned to RGBA and back.
Decoded<IndexedGif> decode_gif_indexed(std::span<const uint8_t> bytes);

/// Decodes only the first frame of a GIF held in `bytes` (borrowed for the call only), with
/// the same rules as decode_gif; whatever follows the first frame is not read.
Decoded<Image> decode_gif_first_frame(std::span<const uint8_t> bytes);

}  // namespace platform::media
