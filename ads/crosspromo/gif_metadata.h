#pragma once
// The metadata text of a cached GIF, lines separated by "\n", no line break
// after the last:
//   0 package name, 1 identifier, 2 frame count, 3 width, 4 height,
//   5 ... one delay in seconds per frame, in frame order.
// The text is read back from the data folder, where anything may have happened
// to it, so parsing checks every number against the GIF limits before a caller
// allocates anything from it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/image.h"

/// Limits every GIF of the cross-promotion cache keeps, downloaded or read back.
struct GifLimits {
    /// Largest width or height, in pixels (house-ad GIFs are icons and small banners).
    static constexpr int kMaxSide = 1024;
    /// Most frames one GIF may have.
    static constexpr int kMaxFrames = 512;
    /// Largest frame count x width x height: the decoder's own limit (32 Mi px, 128 MiB of
    /// RGBA at most per GIF, as much as a phone can spare), so an entry read back is never
    /// one a download would have been refused.
    static constexpr std::size_t kMaxTotalPixels = platform::media::kMaxGifTotalPixels;
    /// Largest metadata text: a name and kMaxFrames delays fit many times over.
    static constexpr std::size_t kMaxMetadataBytes = 64 * 1024;

    /// "" when a GIF of this size may be kept, else why not.
    static std::string check(long long frames, long long width, long long height);
};

/// One cached GIF's metadata.
struct GifMetadata {
    std::string name;
    int id = 0;
    int frame_count = 0;
    int width = 0;
    int height = 0;
    /// Delay lines as read; an empty or unreadable line reads 0. May be shorter than
    /// frame_count when the text ends early.
    std::vector<float> delays;

    /// The metadata text of these values.
    std::string text() const;
    /// The delay of the k-th frame added on read-back: line 5 + k, 0 when there is none.
    float delay_at(std::size_t k) const { return k < delays.size() ? delays[k] : 0.0f; }
};

/// A parse: the metadata, or why the text is damaged.
struct ParsedGifMetadata {
    std::optional<GifMetadata> value;
    std::string error;
};

/// Parses a metadata text. Lines 1 to 4 must be decimal integers; the frame count, width
/// and height must be within GifLimits; a delay line that is no number reads 0.
ParsedGifMetadata parse_gif_metadata(const std::string& text);
