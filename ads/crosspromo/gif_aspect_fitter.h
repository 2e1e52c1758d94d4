#pragma once
// Keeps a UI element in a GIF's aspect ratio: the element's rectangle as laid
// out in the scene is the box, and the element is fitted inside it, centred.
#include "platform/engine/component.h"

namespace engine {
class RectTransform;
}

/// The aspect fitter of a GIF view.
class GifAspectFitter : public engine::Component {
  public:
    std::string type_name() const override { return "GifAspectFitter"; }
    /// Fits the object's rectangle to `width` : `height` inside its first laid-out box.
    void fit(int width, int height);

  private:
    bool have_box_ = false;
    float box_x_ = 0, box_y_ = 0, box_w_ = 0, box_h_ = 0;
};
