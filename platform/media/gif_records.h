#pragma once
// The parts both GIF decoders share (the one composing RGBA frames and the one composing palette
// indices): giflib opened over memory, the walk over a file's records, and the first pass that
// checks an animation's sizes before any canvas is allocated. For platform/media only.

#include <gif_lib.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::media::gif_records {

struct Reader {
    std::span<const uint8_t> bytes;
    std::size_t pos = 0;

    bool at_end() const { return pos == bytes.size(); }
};

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

/// giflib opened over `reader`, which must outlive it; null with `error` set when the header is
/// no GIF's.
GifHandle open_gif(Reader& reader, std::string& error);

std::string gif_failure(const std::string& step, const GifFileType* gif);

struct Frame {
    const GifImageDesc* desc = nullptr;  // Owned by giflib, valid until the next record.
    GraphicsControlBlock control{};
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // Clipped to the canvas; right/bottom exclusive.
};

Rect clip(const GifImageDesc& desc, int width, int height);

/// Reads past a frame's LZW data without decompressing it.
std::string skip_pixels(GifFileType* gif, const Reader& reader);

float delay_seconds(int hundredths);

/// Walks the records of an opened GIF, calling `on_frame(index, frame)` for each image; that call
/// must consume the image's pixel data and returns an error text or "". Stops after `max_frames`
/// images, at the trailer, or when the input ends cleanly after a complete block.
/// Every step consumes at least one input byte, which bounds the loops by the input size.
template <class OnFrame>
std::string walk_frames(GifFileType* gif, const Reader& reader, std::size_t max_frames,
                        std::size_t& frames_seen, OnFrame&& on_frame) {
    frames_seen = 0;
    Frame frame;
    frame.control.TransparentColor = NO_TRANSPARENT_COLOR;
    const std::size_t max_steps = reader.bytes.size() + 1;
    for (std::size_t step = 0; step < max_steps && frames_seen < max_frames; ++step) {
        if (reader.at_end() && frames_seen > 0) return {};  // No trailer; tolerated.
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return gif_failure("record", gif);
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE: {
                if (DGifGetImageDesc(gif) == GIF_ERROR) return gif_failure("frame header", gif);
                frame.desc = &gif->Image;
                if (std::string why = on_frame(frames_seen, frame); !why.empty()) return why;
                ++frames_seen;
                frame = Frame{};
                frame.control.TransparentColor = NO_TRANSPARENT_COLOR;
                break;
            }
            case EXTENSION_RECORD_TYPE: {
                int code = 0;
                GifByteType* block = nullptr;
                if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
                    return gif_failure("extension", gif);
                }
                if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
                    GraphicsControlBlock control{};
                    // A malformed control block is ignored rather than fatal, as players do.
                    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                        frame.control = control;
                    }
                }
                for (std::size_t sub = 0; block != nullptr && sub < max_steps; ++sub) {
                    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                        return gif_failure("extension", gif);
                    }
                }
                if (block != nullptr) return "gif: extension never ends";
                break;
            }
            case TERMINATE_RECORD_TYPE:
                return {};
            default:
                return "gif: unknown record";
        }
    }
    if (frames_seen < max_frames && !reader.at_end()) return "gif: too many records";
    return {};
}

/// Decodes the rows of the frame just met, calling `on_row(y, pixels)` with each row's palette
/// indices (desc.Width of them; y counts from the frame's top) in the order they arrive:
/// interlaced frames come in four passes.
template <class OnRow>
std::string read_rows(GifFileType* gif, const Frame& frame, std::size_t index, OnRow&& on_row) {
    const GifImageDesc& desc = *frame.desc;
    std::vector<GifPixelType> row(static_cast<std::size_t>(desc.Width));
    // Every 8th row from 0, every 8th from 4, every 4th from 2, then every 2nd from 1.
    static constexpr int kPassStart[] = {0, 4, 2, 1};
    static constexpr int kPassStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kPassStart[pass] : 0;
        const int step = desc.Interlace ? kPassStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            if (DGifGetLine(gif, row.data(), desc.Width) == GIF_ERROR) {
                return gif_failure("frame " + std::to_string(index) + " pixels", gif);
            }
            on_row(y, row.data());
        }
    }
    return {};
}

/// The logical screen and the number of frames of a GIF, as its first pass found them.
struct Layout {
    int width = 0, height = 0;
    std::size_t frames = 0;
};

/// The first pass: reads only the headers of up to `max_frames` frames and checks the sizes
/// against the limits in image.h. "" with `layout` set, else why the GIF is refused.
std::string scan(std::span<const uint8_t> bytes, std::size_t max_frames, Layout& layout);

}  // namespace platform::media::gif_records
