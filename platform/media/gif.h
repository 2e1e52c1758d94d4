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

/// Decodes only the first frame of a GIF held in `bytes` (borrowed for the call only), with
/// the same rules as decode_gif; whatever follows the first frame is not read.
Decoded<Image> decode_gif_first_frame(std::span<const uint8_t> bytes);

}  // namespace platform::media
