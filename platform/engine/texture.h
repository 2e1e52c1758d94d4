#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An RGBA picture in memory. `version` changes whenever the pixels do, so a
/// front end knows when to upload it again.
class Texture {
  public:
    Texture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    std::uint64_t version() const { return version_; }

    /// Replaces size and content with decoded PNG or JPEG bytes; false (and an
    /// error text) when the bytes are no picture. The texture is unchanged then.
    bool load_image(const std::string& bytes, std::string* error = nullptr);
    /// Replaces size and content with raw RGBA pixels (width * height * 4 bytes).
    void set_pixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// The content as PNG bytes.
    std::string encode_png() const;

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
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
