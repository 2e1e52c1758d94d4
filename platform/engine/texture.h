#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An RGBA picture in memory. `version` changes whenever the pixels do, so a
/// front end knows when to upload it again. A headless run never draws, so the
/// pixels are only made when first read: a new texture stays blank and a
/// loaded picture stays encoded until then.
class Texture {
  public:
    Texture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels, width * height * 4 bytes (decoded on the first call).
    const std::vector<std::uint8_t>& rgba() const;
    std::uint64_t version() const { return version_; }

    /// Replaces size and content with a PNG, JPEG or GIF picture; false (and an
    /// error text) when the bytes are no picture. The texture is unchanged then.
    /// Only the header is read here; a picture whose body turns out damaged when
    /// its pixels are first read shows as transparent.
    bool load_image(const std::string& bytes, std::string* error = nullptr);
    /// Replaces size and content with raw RGBA pixels (width * height * 4 bytes).
    void set_pixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// The content as PNG bytes.
    std::string encode_png() const;

  private:
    void make_pixels() const;

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> rgba_;
    mutable std::string encoded_;  ///< the loaded picture while `rgba_` is not made yet
    mutable bool pixels_made_ = false;
    std::uint64_t version_ = 1;
};

/// A rectangle of a texture with a pivot and a scale.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, width = 0, height = 0;  ///< rectangle in texture pixels
    float pivot_x = 0.5f, pivot_y = 0.5f;       ///< 0..1 of the rectangle
    float pixels_per_unit = 100;

    /// The whole texture, centred pivot.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, float ppu = 100);
};

}  // namespace engine
