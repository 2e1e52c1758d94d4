/*
 * Holds a picture either as encoded bytes or as RGBA pixels and converts on the first read.
 * load_image() and set_pixels() replace the content and raise the version; make_pixels() fills in
 * the mutable members from const readers without raising it, because the picture itself has not
 * changed.
 */
#include "platform/engine/texture.h"

#include "platform/media/image_decode.h"
#include "platform/media/png.h"

namespace engine {

Texture::Texture(int width, int height)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

const std::vector<std::uint8_t>& Texture::rgba() const {
    if (!pixels_made_) make_pixels();
    return rgba_;
}

void Texture::make_pixels() const {
    pixels_made_ = true;
    const size_t size = static_cast<size_t>(width_) * height_ * 4;
    if (encoded_.empty()) {
        // With nothing loaded, the texture becomes opaque white, every byte being 255.
        rgba_.assign(size, 255);
        return;
    }
    auto span = std::span(reinterpret_cast<const std::uint8_t*>(encoded_.data()), encoded_.size());
    auto decoded = platform::media::decode_image(span);
    if (decoded) rgba_ = std::move(decoded.value->rgba);
    rgba_.resize(size, 0);  // a damaged body leaves the rest transparent
    // Swapping with an empty string releases the encoded bytes' memory, which clear() could keep
    // allocated.
    std::string().swap(encoded_);
}

bool Texture::load_image(const std::string& bytes, std::string* error) {
    auto span = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto size = platform::media::read_image_size(span);
    // Returning before any member is assigned is what leaves the texture unchanged on failure.
    if (!size) {
        if (error) *error = size.error;
        return false;
    }
    width_ = size.value->width;
    height_ = size.value->height;
    encoded_ = bytes;
    std::vector<std::uint8_t>().swap(rgba_);
    // Makes the next rgba() call decode the new bytes.
    pixels_made_ = false;
    ++version_;
    return true;
}

void Texture::set_pixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    // Forces the buffer to match the size: missing bytes become 0, surplus ones are cut.
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
    std::string().swap(encoded_);
    pixels_made_ = true;
    ++version_;
}

std::string Texture::encode_png() const {
    // Calling rgba() decodes a still encoded picture first.
    platform::media::Image img{width_, height_, rgba()};
    auto bytes = platform::media::encode_png(img);
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, float ppu) {
    auto s = std::make_shared<Sprite>();
    // The size is read before the pointer is moved away below, and the texture must not be null.
    s->width = static_cast<float>(texture->width());
    s->height = static_cast<float>(texture->height());
    s->texture = std::move(texture);
    s->pixels_per_unit = ppu;
    return s;
}

}  // namespace engine
