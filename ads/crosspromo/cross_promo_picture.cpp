/*
 * Decodes downloaded or cached bytes into textures, and GIFs into frames ready to be stored,
 * refusing what passes the size limits. The size a header announces is tested first, then the body
 * is decoded, then the resulting size is tested. With CheckedContent enabled, decode and
 * gif_frames look for a known answer by digest and note a new one. gif_frames also notes the PNGs
 * it writes, so a later decode of a stored frame can skip the full check.
 */
#include "ads/crosspromo/cross_promo_picture.h"

#include <span>

#include "ads/crosspromo/gif_metadata.h"
#include "platform/engine/texture.h"
#include "platform/media/image_decode.h"
#include "platform/media/png.h"

namespace {

using platform::media::Decoded;
using platform::media::Gif;

// The caller must have made sure that four bytes exist at `at`. A value above 0x7fffffff does not
// fit an int and becomes -1, which size_error refuses as not positive.
int be32(const std::string& b, std::size_t at) {
    const auto u = [&](std::size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(b[i])); };
    const unsigned v = (u(at) << 24) | (u(at + 1) << 16) | (u(at + 2) << 8) | u(at + 3);
    return v > 0x7fffffffu ? -1 : static_cast<int>(v);
}

// Low byte first, as GIF stores its sizes: 0x40 0x01 gives 64 + 256 = 320.
int le16(const std::string& b, std::size_t at) {
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}

// A view, not a copy: the string must outlive the span.
std::span<const uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Empty text means the size is allowed. The sides are tested before the area, so the product is
// only formed for sides of 1 to 4096. 4096x2048 is exactly 8388608 px and passes; 4096x4096 is
// refused although each side is within its limit.
std::string size_error(int w, int h) {
    if (w <= 0 || h <= 0 || w > PictureLimits::kMaxSide || h > PictureLimits::kMaxSide ||
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > PictureLimits::kMaxPixels)
        return "picture of " + std::to_string(w) + "x" + std::to_string(h) +
               " is over the limit of " + std::to_string(PictureLimits::kMaxSide) +
               " px a side and " + std::to_string(PictureLimits::kMaxPixels) + " px";
    return {};
}

// A GIF decoded by `decoder` (to RGBA or to palette indices), refused past GifLimits: the
// header's size before anything is decoded, the frame count after.
template <class G>
Decoded<G> within_limits(const std::string& bytes,
                         Decoded<G> (*decoder)(std::span<const uint8_t>)) {
    // header_size answers for PNG bytes too, so the signature is tested before GIF limits are
    // applied. The frame count is not known yet; 1 is passed only to get the text about the size.
    if (auto size = CrossPromoPicture::header_size(bytes); size && bytes.compare(0, 3, "GIF") == 0) {
        if (size->first > GifLimits::kMaxSide || size->second > GifLimits::kMaxSide)
            return Decoded<G>::failure(GifLimits::check(1, size->first, size->second));
    }
    auto gif = decoder(bytes_of(bytes));
    if (!gif) return gif;
    const long long frames = static_cast<long long>(gif.value->frames.size());
    if (auto why = GifLimits::check(frames, gif.value->width, gif.value->height); !why.empty())
        return Decoded<G>::failure("gif: " + why);
    return gif;
}

}  // namespace

std::optional<std::pair<int, int>> CrossPromoPicture::header_size(const std::string& b) {
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of IHDR, then the
    // width at 16 and the height at 20.
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
        b.compare(12, 4, "IHDR") == 0)
        return std::pair{be32(b, 16), be32(b, 20)};
    if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0))
        return std::pair{le16(b, 6), le16(b, 8)};
    return std::nullopt;
}

std::shared_ptr<engine::Texture> CrossPromoPicture::decode(const std::string& bytes,
                                                           std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (auto size = header_size(bytes)) {
        if (auto why = size_error(size->first, size->second); !why.empty()) return fail(why);
    }
    // The whole body is checked, so only a picture that draws is taken; its pixels are made
    // when it is first drawn, which a headless run never does.
    const bool shared = CheckedContent::enabled();
    // With sharing off no digest is computed, and the default one is neither looked up nor noted.
    const CheckedContent::Digest digest =
        shared ? CheckedContent::digest(bytes) : CheckedContent::Digest{};
    std::optional<std::string> verdict = shared ? CheckedContent::picture(digest) : std::nullopt;
    if (!verdict) {
        verdict = platform::media::check_image(bytes_of(bytes));
        // A failing verdict is noted as well, so the same broken bytes can be refused again
        // without decoding them.
        if (shared) CheckedContent::note_picture(digest, *verdict);
    }
    if (!verdict->empty()) return fail(*verdict);
    auto texture = std::make_shared<engine::Texture>(1, 1);
    if (!texture->load_image(bytes, error)) return nullptr;
    // header_size knows no JPEG, so this is where a JPEG's sides are first held to PictureLimits.
    if (auto why = size_error(texture->width(), texture->height()); !why.empty()) return fail(why);
    return texture;
}

// Does not ask CheckedContent: each call decodes the bytes again.
Decoded<Gif> CrossPromoPicture::decode_gif(const std::string& bytes) {
    return within_limits(bytes, platform::media::decode_gif);
}

std::shared_ptr<const CheckedContent::GifFrames> CrossPromoPicture::gif_frames(
    const std::string& bytes, std::string* error) {
    const bool shared = CheckedContent::enabled();
    const CheckedContent::Digest digest =
        shared ? CheckedContent::digest(bytes) : CheckedContent::Digest{};
    std::optional<CheckedContent::GifAnswer> answer =
        shared ? CheckedContent::gif(digest) : std::nullopt;
    if (!answer) {
        answer.emplace();
        // Frames kept as palette indices are written as indexed PNGs straight from them.
        auto gif = within_limits(bytes, platform::media::decode_gif_indexed);
        if (!gif) {
            answer->error = gif.error;
        } else {
            auto frames = std::make_shared<CheckedContent::GifFrames>();
            frames->width = gif.value->width;
            frames->height = gif.value->height;
            frames->delays = gif.value->delays;
            for (std::size_t i = 0; i < gif.value->frames.size() && answer->error.empty(); ++i) {
                std::string why;
                const std::vector<uint8_t> png =
                    platform::media::encode_png(gif.value->frames[i], &why);
                // Gives up the frame's pixels as soon as its PNG is made, so a long GIF is not
                // held decoded and encoded in full at once.
                gif.value->frames[i] = {};
                if (png.empty()) {
                    answer->error = "gif: frame " + std::to_string(i) + " cannot be stored: " + why;
                    break;
                }
                frames->png.emplace_back(png.begin(), png.end());
                // Written from pixels just decoded, the frame's file decodes: a read-back of
                // these bytes need not decode them to know it.
                if (shared)
                    CheckedContent::note_picture(CheckedContent::digest(frames->png.back()), "");
            }
            // Frames are handed out only when all of them were encoded; one failing frame leaves
            // the pointer null and the error set.
            if (answer->error.empty()) answer->frames = std::move(frames);
        }
        // Failures are noted too, so a later ask gets the same error text without a decode.
        if (shared) CheckedContent::note_gif(digest, *answer);
    }
    if (!answer->frames && error) *error = answer->error;
    return answer->frames;
}

// `index` is not range-checked: it must be below the size of both frames.png and frames.delays.
GifFrame CrossPromoPicture::cached_frame(const CheckedContent::GifFrames& frames,
                                         std::size_t index) {
    GifFrame frame{std::make_shared<engine::Texture>(1, 1), frames.delays[index],
                   frames.png[index]};
    frame.texture->load_image(frame.png);
    return frame;
}

std::shared_ptr<engine::Sprite> CrossPromoPicture::sprite(
    std::shared_ptr<engine::Texture> texture) {
    return engine::Sprite::create(std::move(texture), kPixelsPerUnit);
}
