/*
 * Fits the element at full box width first and falls back to full box height when that is too
 * tall: a 100x100 GIF in a 200x100 box becomes 100x100, moved 50 to the right.
 */
#include "ads/crosspromo/gif_aspect_fitter.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

void GifAspectFitter::fit(int width, int height) {
    auto* rect = object().get_component<engine::RectTransform>();
    if (!rect || width <= 0 || height <= 0) return;
    // The box is taken once, because the lines below overwrite the rectangle; measuring it again
    // would fit the next GIF inside the previous result.
    if (!have_box_) {
        have_box_ = true;
        box_x_ = rect->x;
        box_y_ = rect->y;
        box_w_ = rect->width;
        box_h_ = rect->height;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    float w = box_w_, h = box_w_ / aspect;
    if (h > box_h_) {
        h = box_h_;
        w = box_h_ * aspect;
    }
    rect->x = box_x_ + (box_w_ - w) / 2;
    rect->y = box_y_ + (box_h_ - h) / 2;
    rect->width = w;
    rect->height = h;
}
