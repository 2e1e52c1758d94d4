#include "platform/engine/texture.h"

#include "platform/media/image_decode.h"
#include "platform/media/png.h"

namespace engine {

Texture::Texture(int width, int height)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 255) {}

bool Texture::load_image(const std::string& bytes, std::string* error) {
    auto span = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto decoded = platform::media::decode_image(span);
    if (!decoded) {
        if (error) *error = decoded.error;
        return false;
    }
    set_pixels(decoded.value->width, decoded.value->height, std::move(decoded.value->rgba));
    return true;
}

void Texture::set_pixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

std::string Texture::encode_png() const {
    platform::media::Image img{width_, height_, rgba_};
    auto bytes = platform::media::encode_png(img);
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->width = static_cast<float>(texture->width());
    s->height = static_cast<float>(texture->height());
    s->texture = std::move(texture);
    s->pixels_per_unit = ppu;
    return s;
}

}  // namespace engine
