#pragma once
// Every shipped picture (consent pages, privacy panels, disclaimer, splash) is
// shown the same way once its web request is done: decoded into a texture of
// the picture's own size and set as a whole-texture sprite (centre pivot, 128
// pixels per unit) on the target's image, which is enabled for it.
#include <string>

namespace engine {
class GameObject;
}
namespace platform {
struct WebRequest;
}

/// Puts a loaded shipped picture on a scene object.
class ShippedPicture {
  public:
    /// Pixels per unit of every shipped picture's sprite.
    static constexpr float kPixelsPerUnit = 128;

    /// Sets the picture of the completed request `www` for `location` on `target`'s image
    /// (when `target` carries one). False, with one debug-log line, when the request failed
    /// ("filenotfound" and the error text) or its bytes are no picture; the target is then
    /// left as it was.
    static bool apply(engine::GameObject* target, const platform::WebRequest& www,
                      const std::string& location);
};
