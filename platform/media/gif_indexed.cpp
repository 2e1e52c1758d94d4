#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/media/gif.h"
#include "platform/media/gif_records.h"

namespace platform::media {
namespace {

using namespace gif_records;

constexpr uint32_t kClear = 0;  // transparent black, what the screen starts as

// The composed screen as indices into a palette of at most 256 RGBA entries. The palette only
// grows while frames paint over part of the screen; when it would pass 256 entries it is cut to
// the entries still on screen, and if even those are too many the screen is held as RGBA until
// it fits a palette again. A frame that covers the whole screen with its own colours starts a
// new palette: its colour map as it is, its indices as they came.
class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width), height_(height), indices_(static_cast<std::size_t>(width) * height, 0) {
        add(kClear);
    }

    bool is_rgba() const { return !rgba_.empty(); }

    IndexedFrame frame() const {
        if (is_rgba()) return IndexedFrame{width_, height_, {}, {}, rgba_};
        return IndexedFrame{width_, height_, indices_, palette_, {}};
    }

    void clear(const Rect& r) {
        if (r.left >= r.right || r.top >= r.bottom) return;
        const uint32_t wanted[] = {kClear};
        uint8_t slot = 0;
        if (!is_rgba() && !place(wanted, &slot)) to_rgba();
        for (int y = r.top; y < r.bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width_ + r.left;
            const std::size_t n = static_cast<std::size_t>(r.right - r.left);
            if (is_rgba()) {
                std::fill_n(rgba_.begin() + static_cast<std::ptrdiff_t>(at * 4), n * 4, uint8_t{0});
            } else {
                std::fill_n(indices_.begin() + static_cast<std::ptrdiff_t>(at), n, slot);
            }
        }
        if (is_rgba()) try_index();
    }

    // Paints a frame's pixels (`pixels`, desc.Width a row) inside `r`. `colours` holds each
    // index's RGBA, 0 for an index that paints nothing.
    void paint(const GifImageDesc& desc, const std::vector<uint8_t>& pixels, const Rect& r,
               const std::array<uint32_t, 256>& colours, int colour_count) {
        if (r.left >= r.right || r.top >= r.bottom) return;
        if (r.left == 0 && r.top == 0 && r.right == width_ && r.bottom == height_ &&
            covers(desc, pixels, colours, colour_count)) {
            cover(desc, pixels, colours, colour_count);
            return;
        }
        std::array<bool, 256> used{};
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* in = row_of(desc, pixels, y, r.left);
            for (int x = r.left; x < r.right; ++x) used[*in++] = true;
        }
        // The slot of each index that paints, found for the colours this frame shows.
        std::vector<uint32_t> wanted;
        std::vector<uint8_t> wanted_index;
        for (int i = 0; i < 256; ++i) {
            if (!used[i] || colours[i] == 0) continue;
            wanted.push_back(colours[i]);
            wanted_index.push_back(static_cast<uint8_t>(i));
        }
        std::vector<uint8_t> slots(wanted.size());
        std::array<uint8_t, 256> slot{};
        if (!is_rgba() && !place(wanted, slots.data())) to_rgba();
        for (std::size_t k = 0; k < wanted.size(); ++k) slot[wanted_index[k]] = slots[k];
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* in = row_of(desc, pixels, y, r.left);
            const std::size_t at = static_cast<std::size_t>(y) * width_ + r.left;
            if (is_rgba()) {
                uint8_t* out = rgba_.data() + at * 4;
                for (int x = r.left; x < r.right; ++x, out += 4) {
                    const uint32_t c = colours[*in++];
                    if (c != 0) std::memcpy(out, &c, 4);
                }
            } else {
                uint8_t* out = indices_.data() + at;
                for (int x = r.left; x < r.right; ++x, ++out, ++in) {
                    if (colours[*in] != 0) *out = slot[*in];
                }
            }
        }
        if (is_rgba()) try_index();
    }

  private:
    static const uint8_t* row_of(const GifImageDesc& desc, const std::vector<uint8_t>& pixels,
                                 int y, int x) {
        return pixels.data() + static_cast<std::size_t>(y - desc.Top) * desc.Width +
               (x - desc.Left);
    }

    // Whether every pixel on screen of a frame placed at (0, 0) paints: none past the map,
    // none the transparent index. A full map of 256 colours without a transparent index, the
    // common case, paints with every byte and needs no pass over the pixels.
    bool covers(const GifImageDesc& desc, const std::vector<uint8_t>& pixels,
                const std::array<uint32_t, 256>& colours, int colour_count) const {
        int transparent = -1;
        for (int i = 0; i < colour_count; ++i)
            if (colours[static_cast<std::size_t>(i)] == 0) transparent = i;
        if (colour_count == 256 && transparent < 0) return true;
        uint8_t top = 0;
        bool hole = false;
        for (int y = 0; y < height_; ++y) {
            const uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * desc.Width;
            for (int x = 0; x < width_; ++x) top = std::max(top, row[x]);
            if (transparent >= 0) {
                const auto t = static_cast<uint8_t>(transparent);
                for (int x = 0; x < width_; ++x) hole |= row[x] == t;
            }
        }
        return static_cast<int>(top) < colour_count && !hole;
    }

    // The whole screen painted with opaque colours of one map: that map becomes the palette.
    // Its entries that paint nothing are never on screen; they stay in it as clear.
    void cover(const GifImageDesc& desc, const std::vector<uint8_t>& pixels,
               const std::array<uint32_t, 256>& colours, int colour_count) {
        std::vector<uint8_t>().swap(rgba_);
        palette_.assign(colours.begin(), colours.begin() + std::max(colour_count, 1));
        lookup_.clear();
        for (std::size_t i = 0; i < palette_.size(); ++i)
            lookup_.emplace(palette_[i], static_cast<uint8_t>(i));
        for (int y = 0; y < height_; ++y) {
            std::memcpy(indices_.data() + static_cast<std::size_t>(y) * width_,
                        row_of(desc, pixels, y, 0), static_cast<std::size_t>(width_));
        }
    }

    int add(uint32_t colour) {
        auto [it, fresh] = lookup_.emplace(colour, 0);
        if (!fresh) return it->second;
        if (palette_.size() == 256) {
            lookup_.erase(it);
            return -1;
        }
        it->second = static_cast<uint8_t>(palette_.size());
        palette_.push_back(colour);
        return it->second;
    }

    // The slot of each of `wanted`, added where missing; false when they do not all fit even
    // after the palette is cut to the entries on screen.
    bool place(std::span<const uint32_t> wanted, uint8_t* slots) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::size_t k = 0;
            for (; k < wanted.size(); ++k) {
                const int s = add(wanted[k]);
                if (s < 0) break;
                slots[k] = static_cast<uint8_t>(s);
            }
            if (k == wanted.size()) return true;
            if (attempt == 0) compact();
        }
        return false;
    }

    // Drops the palette entries no pixel on screen shows.
    void compact() {
        std::array<bool, 256> shown{};
        for (uint8_t i : indices_) shown[i] = true;
        std::array<uint8_t, 256> moved{};
        std::vector<uint32_t> kept;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            if (!shown[i]) continue;
            moved[i] = static_cast<uint8_t>(kept.size());
            kept.push_back(palette_[i]);
        }
        for (uint8_t& i : indices_) i = moved[i];
        palette_ = std::move(kept);
        lookup_.clear();
        for (std::size_t i = 0; i < palette_.size(); ++i)
            lookup_.emplace(palette_[i], static_cast<uint8_t>(i));
    }

    void to_rgba() {
        rgba_.resize(indices_.size() * 4);
        uint8_t* out = rgba_.data();
        for (uint8_t i : indices_) {
            std::memcpy(out, &palette_[i], 4);
            out += 4;
        }
    }

    // Back to indices when the screen shows at most 256 colours again.
    void try_index() {
        std::unordered_map<uint32_t, uint8_t> found;
        std::vector<uint32_t> palette;
        std::vector<uint8_t> indices(indices_.size());
        const uint8_t* in = rgba_.data();
        for (std::size_t p = 0; p < indices.size(); ++p, in += 4) {
            uint32_t c;
            std::memcpy(&c, in, 4);
            auto [it, fresh] = found.emplace(c, static_cast<uint8_t>(palette.size()));
            if (fresh) {
                if (palette.size() == 256) return;
                palette.push_back(c);
            }
            indices[p] = it->second;
        }
        indices_ = std::move(indices);
        palette_ = std::move(palette);
        lookup_ = std::move(found);
        std::vector<uint8_t>().swap(rgba_);
    }

    int width_, height_;
    std::vector<uint8_t> indices_;
    std::vector<uint32_t> palette_;
    std::unordered_map<uint32_t, uint8_t> lookup_;  // palette entry -> its slot
    std::vector<uint8_t> rgba_;                     // the screen, while it needs over 256 colours
};

Decoded<IndexedGif> decode_frames(std::span<const uint8_t> bytes) {
    Layout layout;
    if (std::string why = scan(bytes, kMaxGifFrames + 1, layout); !why.empty()) {
        return Decoded<IndexedGif>::failure(why);
    }
    IndexedGif result;
    result.width = layout.width;
    result.height = layout.height;
    result.frames.reserve(layout.frames);
    result.delays.reserve(layout.frames);

    std::string error;
    Reader reader{bytes};
    GifHandle gif = open_gif(reader, error);
    if (!gif) return Decoded<IndexedGif>::failure(error);
    const int width = layout.width, height = layout.height;
    Canvas canvas(width, height);
    std::optional<Canvas> saved;  // The screen before a "restore to previous" frame was painted.
    std::vector<uint8_t> pixels;
    int last_disposal = DISPOSAL_UNSPECIFIED;
    Rect last_rect;
    std::size_t painted = 0;
    error = walk_frames(
        gif.get(), reader, layout.frames, painted,
        [&](std::size_t index, const Frame& frame) -> std::string {
            if (last_disposal == DISPOSE_BACKGROUND) {
                canvas.clear(last_rect);
            } else if (last_disposal == DISPOSE_PREVIOUS && saved) {
                canvas = *saved;
            }
            const int disposal = frame.control.DisposalMode;
            if (disposal == DISPOSE_PREVIOUS) saved = canvas;

            const GifImageDesc& desc = *frame.desc;
            if (desc.Width > 0 && desc.Height > 0) {
                const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
                if (!map || !map->Colors) {
                    return "gif: frame " + std::to_string(index) + " has no colour map";
                }
                const int count = std::clamp(map->ColorCount, 0, 256);
                // Indices that paint nothing (the transparent one, those past the map) are 0,
                // which no painted colour is: those have alpha 255.
                std::array<uint32_t, 256> colours{};
                for (int i = 0; i < count; ++i) {
                    if (i == frame.control.TransparentColor) continue;
                    const uint8_t p[4] = {map->Colors[i].Red, map->Colors[i].Green,
                                          map->Colors[i].Blue, 255};
                    std::memcpy(&colours[static_cast<std::size_t>(i)], p, 4);
                }
                pixels.resize(static_cast<std::size_t>(desc.Width) * desc.Height);
                if (std::string why = read_rows(gif.get(), frame, index,
                                                [&](int y, const GifPixelType* row) {
                                                    std::memcpy(pixels.data() +
                                                                    static_cast<std::size_t>(y) *
                                                                        desc.Width,
                                                                row, desc.Width);
                                                });
                    !why.empty()) {
                    return why;
                }
                canvas.paint(desc, pixels, clip(desc, width, height), colours, count);
            } else if (std::string why = skip_pixels(gif.get(), reader); !why.empty()) {
                return why;
            }
            last_disposal = disposal;
            last_rect = clip(desc, width, height);

            result.frames.push_back(canvas.frame());
            result.delays.push_back(delay_seconds(frame.control.DelayTime));
            return {};
        });
    if (!error.empty()) return Decoded<IndexedGif>::failure(error);
    if (painted != layout.frames) {
        return Decoded<IndexedGif>::failure("gif: frames changed between passes");
    }
    return Decoded<IndexedGif>::success(std::move(result));
}

}  // namespace

Decoded<IndexedGif> decode_gif_indexed(std::span<const uint8_t> bytes) {
    try {
        return decode_frames(bytes);
    } catch (const std::exception& e) {
        return Decoded<IndexedGif>::failure(std::string("gif: ") + e.what());
    }
}

}  // namespace platform::media
