#include "frontend/renderer.h"
#include "frontend/native_ad_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/scene_walk.h"
#include "platform/engine/engine.h"
#include "platform/engine/view.h"

namespace frontend {
namespace {

// A radial image without a sprite has the look of the world's rings
// (the parking ring): a band a quarter of the radius wide.
constexpr float kRingInner = 0.75f;
constexpr float kPressedShade = 0.7f;
constexpr SDL_Color kSliderTrack{60, 60, 66, 230};
constexpr SDL_Color kSliderFill{90, 170, 250, 255};
constexpr SDL_Color kSliderHandle{240, 240, 240, 255};
constexpr SDL_Color kModalBackdrop{8, 10, 16, 160};

SDL_Rect sprite_rect(const engine::Sprite& s) {
    // A sprite without a size stands for its whole texture.
    if (s.width <= 0 || s.height <= 0) return {0, 0, s.texture->width(), s.texture->height()};
    return {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.width),
            static_cast<int>(s.height)};
}

}  // namespace

void Renderer::draw(engine::Engine& engine, bool game_frame) {
    UiTree tree = collect_ui(engine);
    now_ = engine.real_time();
    hits_seen_.observe(tree, now_, game_frame);
    ui_art_.begin_frame(tree, now_, game_frame);
    draw_world(engine, tree, game_frame);
    for (const UiNode& node : tree.nodes) {
        if (node.modal) painter_.fill_rect(kBackdropRect, kModalBackdrop);
        if (node.clipped) {
            const SDL_Rect clip{static_cast<int>(std::floor(node.clip.x)),
                                static_cast<int>(std::floor(node.clip.y)),
                                static_cast<int>(std::ceil(node.clip.w)),
                                static_cast<int>(std::ceil(node.clip.h))};
            SDL_RenderSetClipRect(painter_.sdl(), &clip);
        }
        draw_node(node, game_frame);
        if (node.clipped) SDL_RenderSetClipRect(painter_.sdl(), nullptr);
    }
    celebration_.draw(painter_, tree, now_, game_frame);
    hits_ = build_hit_list(tree);
    driving_visible_ = tree.driving_visible;
    painter_.end_frame();
}

void Renderer::draw_world(const engine::Engine& engine, const UiTree& tree, bool game_frame) {
    std::optional<WorldView> view = WorldView::of_main_camera(engine);
    if (!view) {
        painter_.clear(kBackdropColor);
        return;
    }
    painter_.clear(kGroundColor);
    // The shake moves only the camera's view, so the UI rectangles and the hit list stay where
    // they are.
    world_.draw(painter_, engine, view->moved(hits_seen_.shake(now_)), tree, game_frame);
}

void Renderer::draw_node(const UiNode& node, bool game_frame) {
    const CanvasRect& r = node.rect;
    const bool disabled = node.owning_button && !is_pressable(*node.owning_button);
    bool pressed = false;
    // With pressed_frames at 2, two game frames are drawn dark and the third is normal. A disabled
    // button counts down as well, without showing the shade.
    if (node.button && node.button->pressed_frames > 0) {
        pressed = !disabled;
        if (game_frame) --node.button->pressed_frames;
    }
    auto look = [&](SDL_Color c) {
        if (disabled) return greyed(c);
        return pressed ? darker(c, kPressedShade) : c;
    };

    if (const engine::Image* img = node.image) {
        SDL_Color c = look(to_sdl(img->color));
        const float fill = img->fill_amount();
        SDL_Texture* tex = img->sprite ? painter_.textures().get(img->sprite->texture) : nullptr;
        if (tex) {
            SDL_Rect src = sprite_rect(*img->sprite);
            switch (img->fill) {
                case engine::Image::Fill::Simple:
                    painter_.draw_texture(tex, &src, r, c);
                    break;
                case engine::Image::Fill::Horizontal: {
                    // Source and target are cut by the same fraction, so the picture is uncovered
                    // rather than squeezed: 64 pixels at a fill of 0.25 give 16 pixels over a
                    // quarter of the width. A part that rounds to no pixels is skipped.
                    SDL_Rect part{src.x, src.y, static_cast<int>(std::lround(src.w * fill)), src.h};
                    if (part.w > 0)
                        painter_.draw_texture(tex, &part, {r.x, r.y, r.w * fill, r.h}, c);
                    break;
                }
                case engine::Image::Fill::Radial:
                    painter_.draw_texture_radial(tex, src, r, fill, c);
                    break;
            }
        } else {
            switch (img->fill) {
                case engine::Image::Fill::Simple:
                    if (!ui_art_.draw_face(painter_, node, c)) painter_.fill_rect(r, c);
                    break;
                case engine::Image::Fill::Horizontal:
                    painter_.fill_rect({r.x, r.y, r.w * fill, r.h}, c);
                    break;
                case engine::Image::Fill::Radial: {
                    // The ring fits the shorter side: in an 80 x 60 rectangle the outer radius is
                    // 30 and the inner 22.5.
                    float outer = std::min(r.w, r.h) / 2;
                    painter_.fill_ring_arc({r.x + r.w / 2, r.y + r.h / 2}, outer,
                                           outer * kRingInner, fill, c);
                    break;
                }
            }
        }
    }

    if (const engine::Slider* s = node.slider) {
        float span = s->max_value - s->min_value;
        // An empty or reversed range would divide by zero or run backwards, so it puts the knob at
        // the left end. From 10 to 20, a value of 15 gives 0.5.
        float t = span > 0 ? std::clamp((s->value() - s->min_value) / span, 0.0f, 1.0f) : 0.0f;
        CanvasRect track{r.x, r.y + r.h / 4, r.w, r.h / 2};
        painter_.fill_rect(track, look(kSliderTrack));
        painter_.fill_rect({track.x, track.y, track.w * t, track.h}, look(kSliderFill));
        // The knob is an eighth of the width, at most 12: a slider 64 wide gets 8. It is centred
        // on the end of the fill, so half of it sticks out at either extreme.
        float knob = std::min(12.0f, r.w / 8);
        painter_.fill_rect({r.x + r.w * t - knob / 2, r.y, knob, r.h}, look(kSliderHandle));
    }

    draw_native_ad_area(painter_, node);
    ui_art_.draw_marks(painter_, node, hits_seen_.flash(now_));
    if (const engine::Text* t = node.text)
        ui_art_.draw_text(painter_, node, look(to_sdl(t->color)));
}

}  // namespace frontend
