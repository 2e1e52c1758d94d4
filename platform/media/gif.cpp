/*
 * Decodes a GIF in memory into full-canvas RGBA frames with delays, using giflib. decode_frames()
 * goes through the input twice: the first pass checks sizes and counts frames while skipping pixel
 * data, the second reopens the input and paints each frame onto one shared canvas, copying it
 * after each frame. walk_frames() drives both passes and leaves the pixel data to its callback.
 * Helpers report errors as text, with an empty string meaning success, and the two public
 * functions turn exceptions into failures.
 */
#include "platform/media/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace platform::media {
namespace {

// The input and the read position, which never passes the end. giflib keeps a pointer to this
// object, so it must stay in place and outlive the handle; declaring it before the handle ensures
// that.
struct Reader {
    std::span<const uint8_t> bytes;
    std::size_t pos = 0;

    bool at_end() const { return pos == bytes.size(); }
};

int read_from_memory(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    if (length <= 0) return 0;
    // Near the end fewer bytes are delivered than asked for: with 10 left and 13 wanted, 10 are
    // copied and returned. giflib sees the short count and reports a read error.
    std::size_t n = std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->pos);
    if (n > 0) std::memcpy(out, reader->bytes.data() + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

// Frees giflib's state on every return path. A deleter cannot report a close error, so the code is
// dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

std::string gif_error_text(int code) {
    // giflib returns null for codes it does not know; the number is shown then.
    const char* text = GifErrorString(code);
    return text ? text : "error " + std::to_string(code);
}

std::string gif_failure(const std::string& step, const GifFileType* gif) {
    return "gif: " + step + ": " + gif_error_text(gif->Error);
}

// What is known about one image. Its control block comes earlier in the stream than the image, so
// it is collected while extensions are read and used when the image arrives.
struct Frame {
    const GifImageDesc* desc = nullptr;  // Owned by giflib, valid until the next record.
    GraphicsControlBlock control{};
};

// Walks the records of an opened GIF, calling `on_frame(index, frame)` for each image; that call
// must consume the image's pixel data and returns an error text or "". Stops after `max_frames`
// images, at the trailer, or when the input ends cleanly after a complete block.
// Every step consumes at least one input byte, which bounds the loops by the input size.
template <class OnFrame>
std::string walk_frames(GifFileType* gif, const Reader& reader, std::size_t max_frames,
                        std::size_t& frames_seen, OnFrame&& on_frame) {
    frames_seen = 0;
    Frame frame;
    // A zeroed control block would make colour index 0 transparent, so "none" must be set
    // explicitly, here and after each image.
    frame.control.TransparentColor = NO_TRANSPARENT_COLOR;
    const std::size_t max_steps = reader.bytes.size() + 1;
    for (std::size_t step = 0; step < max_steps && frames_seen < max_frames; ++step) {
        // Requires at least one image, so input that stops right after the header still fails in
        // the record read below.
        if (reader.at_end() && frames_seen > 0) return {};  // No trailer; tolerated.
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return gif_failure("record", gif);
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE: {
                if (DGifGetImageDesc(gif) == GIF_ERROR) return gif_failure("frame header", gif);
                frame.desc = &gif->Image;
                if (std::string why = on_frame(frames_seen, frame); !why.empty()) return why;
                ++frames_seen;
                // A control block applies to one image only; without this reset its transparency,
                // delay and disposal would carry over to the next.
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
                // The remaining sub-blocks must be read even when they are of no use, or the next
                // record would start in the middle of them. giflib sets the block to null at the
                // terminator.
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
    // Tells the step limit apart from a normal stop. Reaching `max_frames` is a success even with
    // input left over.
    if (frames_seen < max_frames && !reader.at_end()) return "gif: too many records";
    return {};
}

// Reads past a frame's LZW data without decompressing it.
std::string skip_pixels(GifFileType* gif, const Reader& reader) {
    int code_size = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &code_size, &block) == GIF_ERROR) return gif_failure("pixels", gif);
    // giflib hands out one raw sub-block at a time and null at the end. Each takes at least one
    // byte, so the input size bounds the rounds.
    for (std::size_t i = 0; block != nullptr && i <= reader.bytes.size(); ++i) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return gif_failure("pixels", gif);
    }
    return block == nullptr ? std::string{} : "gif: pixel data never ends";
}

GifHandle open_gif(Reader& reader, std::string& error) {
    int code = 0;
    // Opening already reads the signature and the screen descriptor through the callback, so the
    // canvas size is available on return.
    GifHandle gif(DGifOpen(&reader, read_from_memory, &code));
    if (!gif) error = "gif: " + gif_error_text(code);
    return gif;
}

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // Clipped to the canvas; right/bottom exclusive.
};

// GIF positions and sizes are unsigned 16-bit values, so only the far edges need limiting and the
// sums fit an int. On a canvas 100 wide, left 90 with width 20 gives 90 to 100; left 120 gives 100
// to 100, which is empty.
Rect clip(const GifImageDesc& desc, int width, int height) {
    Rect r;
    r.left = std::min(desc.Left, width);
    r.top = std::min(desc.Top, height);
    r.right = std::min(desc.Left + desc.Width, width);
    r.bottom = std::min(desc.Top + desc.Height, height);
    return r;
}

// Clears to transparent black, not to the file's background colour. Each pixel is 4 bytes, so on a
// canvas 100 wide, row 2 from column 90 starts at byte (200 + 90) * 4 = 1160.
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
    // A frame's own colour map takes precedence over the one shared by the file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors) {
        return "gif: frame " + std::to_string(index) + " has no colour map";
    }
    // The upper limit matches the table below, which has an entry for each value a pixel byte can
    // take, so the lookup needs no range check.
    const int colors = std::clamp(map->ColorCount, 0, 256);
    const int transparent = frame.control.TransparentColor;
    const Rect r = clip(desc, width, height);
    // Each index's RGBA as it lies in the canvas; indices that paint nothing (the transparent
    // one, those past the map) are marked with alpha 0, which no painted pixel has.
    std::array<uint32_t, 256> rgba{};
    for (int i = 0; i < colors; ++i) {
        if (i == transparent) continue;
        const uint8_t p[4] = {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255};
        // Copying bytes keeps the order red, green, blue, alpha on any byte order of the machine.
        std::memcpy(&rgba[static_cast<std::size_t>(i)], p, 4);
    }

    // As wide as the frame, not the clipped rectangle, because giflib writes whole lines.
    std::vector<GifPixelType> row(static_cast<std::size_t>(desc.Width));
    // Interlaced frames arrive in four passes: every 8th row from 0, every 8th from 4,
    // every 4th from 2, then every 2nd from 1.
    static constexpr int kPassStart[] = {0, 4, 2, 1};
    static constexpr int kPassStep[] = {8, 8, 4, 2};
    // An interlaced frame of height 10 delivers rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    // Other frames take one pass in steps of 1.
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kPassStart[pass] : 0;
        const int step = desc.Interlace ? kPassStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            // Rows outside the canvas are decoded too, since the compressed data is sequential and
            // must be used up before the next record.
            if (DGifGetLine(gif, row.data(), desc.Width) == GIF_ERROR) {
                return gif_failure("frame " + std::to_string(index) + " pixels", gif);
            }
            const int cy = desc.Top + y;
            if (cy >= r.bottom || r.left >= r.right) continue;
            uint8_t* out = canvas.data() + (static_cast<std::size_t>(cy) * width + r.left) * 4;
            const GifPixelType* in = row.data() + (r.left - desc.Left);
            for (int cx = r.left; cx < r.right; ++cx, out += 4) {
                const uint32_t c = rgba[*in++];
                // Skipping the copy lets what earlier frames left on the canvas show through.
                if (c != 0) std::memcpy(out, &c, 4);
            }
        }
    }
    return {};
}

// Delays of 0 or 1 hundredth get the default; 2 becomes 0.02 seconds.
float delay_seconds(int hundredths) {
    return hundredths <= 1 ? kGifDefaultDelay : static_cast<float>(hundredths) / 100.0f;
}

// Decodes up to `max_frames` frames. A first pass reads only the headers so that the total size
// is checked before any canvas is allocated.
Decoded<Gif> decode_frames(std::span<const uint8_t> bytes, std::size_t max_frames) {
    if (bytes.empty()) return Decoded<Gif>::failure("gif: empty input");

    std::string error;
    Gif result;
    std::size_t frame_count = 0;
    {
        // This block's scope closes the first handle before the second pass opens its own.
        Reader reader{bytes};
        GifHandle gif = open_gif(reader, error);
        if (!gif) return Decoded<Gif>::failure(error);
        if (std::string why = check_image_size(gif->SWidth, gif->SHeight); !why.empty()) {
            return Decoded<Gif>::failure("gif: logical screen: " + why);
        }
        result.width = gif->SWidth;
        result.height = gif->SHeight;
        const std::size_t canvas_pixels =
            static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
        std::size_t output_pixels = 0, decoded_pixels = 0;
        error = walk_frames(
            gif.get(), reader, max_frames, frame_count,
            [&](std::size_t index, const Frame& frame) -> std::string {
                const GifImageDesc& desc = *frame.desc;
                if (index >= kMaxGifFrames) {
                    return "gif: more than " + std::to_string(kMaxGifFrames) + " frames";
                }
                // Frames without area skip the size check; they paint nothing but still produce an
                // output frame.
                if (desc.Width > 0 && desc.Height > 0) {
                    if (std::string why = check_image_size(desc.Width, desc.Height); !why.empty()) {
                        return "gif: frame " + std::to_string(index) + ": " + why;
                    }
                }
                // Two sums are limited because either can grow alone: twenty 1 x 1 frames on a
                // 1000 x 1000 canvas decode 20 pixels but output 20 million, while frames larger
                // than the canvas do the reverse.
                output_pixels += canvas_pixels;
                decoded_pixels +=
                    static_cast<std::size_t>(desc.Width) * static_cast<std::size_t>(desc.Height);
                if (output_pixels > kMaxGifTotalPixels || decoded_pixels > kMaxGifTotalPixels) {
                    return "gif: animation too large: over " + std::to_string(kMaxGifTotalPixels) +
                           " px over all frames";
                }
                return skip_pixels(gif.get(), reader);
            });
        if (!error.empty()) return Decoded<Gif>::failure(error);
        if (frame_count == 0) return Decoded<Gif>::failure("gif: no frames");
    }

    // A new reader starts at the first byte again, as giflib cannot rewind.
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
            // The previous frame's disposal waits until now, so that its own output still shows
            // it.
            if (last_disposal == DISPOSE_BACKGROUND) {
                clear_rect(canvas, width, last_rect);
            } else if (last_disposal == DISPOSE_PREVIOUS) {
                canvas = saved;
            }
            const int disposal = frame.control.DisposalMode;
            // Must come after the previous disposal and before painting. If B restores to
            // previous, the canvas left by A is saved, B is painted and output, and the next frame
            // starts from A's canvas again.
            if (disposal == DISPOSE_PREVIOUS) saved = canvas;

            if (frame.desc->Width > 0 && frame.desc->Height > 0) {
                if (std::string why = paint_frame(gif.get(), frame, index, canvas, width, height);
                    !why.empty()) {
                    return why;
                }
            } else if (std::string why = skip_pixels(gif.get(), reader); !why.empty()) {
                return why;
            }
            last_disposal = disposal;
            // Clipped now because giflib overwrites the descriptor at the next image.
            last_rect = clip(*frame.desc, width, height);

            result.frames.push_back(Image{width, height, canvas});
            result.delays.push_back(delay_seconds(frame.control.DelayTime));
            return {};
        });
    if (!error.empty()) return Decoded<Gif>::failure(error);
    // Frames and delays are promised in the number found by the first pass, so a shorter second
    // pass is a failure.
    if (painted != frame_count) return Decoded<Gif>::failure("gif: frames changed between passes");
    return Decoded<Gif>::success(std::move(result));
}

}  // namespace

Decoded<Gif> decode_gif(std::span<const uint8_t> bytes) {
    try {
        // Allowing one image more than the limit makes an overlong animation reach the frame check
        // and fail, instead of being cut off silently.
        return decode_frames(bytes, kMaxGifFrames + 1);
    } catch (const std::exception& e) {
        return Decoded<Gif>::failure(std::string("gif: ") + e.what());
    }
}

Decoded<Image> decode_gif_first_frame(std::span<const uint8_t> bytes) {
    try {
        // The walk stops after one image, so damage further on does not matter. Success implies at
        // least one frame, which makes front() valid.
        Decoded<Gif> gif = decode_frames(bytes, 1);
        if (!gif) return Decoded<Image>::failure(std::move(gif.error));
        return Decoded<Image>::success(std::move(gif.value->frames.front()));
    } catch (const std::exception& e) {
        return Decoded<Image>::failure(std::string("gif: ") + e.what());
    }
}

}  // namespace platform::media
