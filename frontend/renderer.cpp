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

// A ring shape in the world and a radial image without a sprite share the look
// of the parking ring: a band a quarter of the radius wide.
constexpr float kRingInner = 0.75f;
constexpr float kPressedShade = 0.7f;
constexpr int kLabelSize = 14;
constexpr SDL_Color kSliderTrack{60, 60, 66, 230};
constexpr SDL_Color kSliderFill{90, 170, 250, 255};
constexpr SDL_Color kSliderHandle{240, 240, 240, 255};

struct Shape {
    const engine::GameObject* object;
    const engine::WorldShape* shape;
};

TextAlign text_align(engine::Text::Align a) {
    switch (a) {
        case engine::Text::Align::Left:
            return TextAlign::Left;
        case engine::Text::Align::Center:
            return TextAlign::Center;
        case engine::Text::Align::Right:
            return TextAlign::Right;
    }
    return TextAlign::Center;
}

bool on_canvas(CanvasPoint c, float radius) {
    return c.x + radius >= 0 && c.y + radius >= 0 && c.x - radius <= kCanvasWidth &&
           c.y - radius <= kCanvasHeight;
}

SDL_Rect sprite_rect(const engine::Sprite& s) {
    if (s.width <= 0 || s.height <= 0) return {0, 0, s.texture->width(), s.texture->height()};
    return {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.width),
            static_cast<int>(s.height)};
}

}  // namespace

void Renderer::draw(engine::Engine& engine, bool game_frame) {
    UiTree tree = collect_ui(engine);
    draw_world(engine);
    for (const UiNode& node : tree.nodes) {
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
    hits_ = build_hit_list(tree);
    driving_visible_ = tree.driving_visible;
    painter_.end_frame();
}

void Renderer::draw_world(const engine::Engine& engine) {
    std::optional<WorldView> view = WorldView::of_main_camera(engine);
    if (!view) {
        painter_.clear(kBackdropColor);
        return;
    }
    painter_.clear(kGroundColor);
    std::vector<Shape> shapes;
    for_each_active_object(engine, [&](engine::GameObject& o) {
        if (const auto* s = o.get_component<engine::WorldShape>(); s && s->enabled())
            shapes.push_back({&o, s});
    });
    // Stable: within a layer, parents stay below their children.
    std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
        return a.shape->layer < b.shape->layer;
    });

    struct Label {
        CanvasPoint at;
        const std::string* text;
    };
    std::vector<Label> labels;
    for (const Shape& s : shapes) {
        const engine::WorldShape& ws = *s.shape;
        engine::Vec3 pos = s.object->position(), scale = s.object->lossy_scale();
        float yaw = s.object->euler_angles().y;
        float hw = ws.width * std::abs(scale.x) / 2, hl = ws.length * std::abs(scale.z) / 2;
        CanvasPoint centre = view->to_canvas(pos);
        if (!on_canvas(centre, std::max(hw, hl) * view->scale() * 1.5f)) continue;
        SDL_Color c = to_sdl(ws.color);
        switch (ws.kind) {
            case engine::WorldShape::Kind::Box: {
                CanvasPoint corners[4];
                const float xs[4] = {-hw, hw, hw, -hw}, zs[4] = {hl, hl, -hl, -hl};
                for (int i = 0; i < 4; ++i)
                    corners[i] = view->to_canvas(pos + engine::rotate_yaw({xs[i], 0, zs[i]}, yaw));
                painter_.fill_polygon(corners, c);
                break;
            }
            case engine::WorldShape::Kind::Circle:
                painter_.fill_circle(centre, hw * view->scale(), c);
                break;
            case engine::WorldShape::Kind::Ring:
                painter_.fill_ring_arc(centre, hw * view->scale(), hw * view->scale() * kRingInner,
                                       1, c);
                break;
        }
        if (!ws.label.empty()) labels.push_back({centre, &ws.label});
    }
    // Labels go over every shape, or a car would hide a bay's name.
    for (const Label& l : labels)
        painter_.draw_text(*l.text, {l.at.x - 120, l.at.y - 12, 240, 24}, kLabelSize,
                           TextAlign::Center, SDL_Color{255, 255, 255, 255}, true, false);
}

void Renderer::draw_node(const UiNode& node, bool game_frame) {
    const CanvasRect& r = node.rect;
    const bool disabled = node.owning_button && !is_pressable(*node.owning_button);
    bool pressed = false;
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
                    painter_.fill_rect(r, c);
                    break;
                case engine::Image::Fill::Horizontal:
                    painter_.fill_rect({r.x, r.y, r.w * fill, r.h}, c);
                    break;
                case engine::Image::Fill::Radial: {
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
        float t = span > 0 ? std::clamp((s->value() - s->min_value) / span, 0.0f, 1.0f) : 0.0f;
        CanvasRect track{r.x, r.y + r.h / 4, r.w, r.h / 2};
        painter_.fill_rect(track, look(kSliderTrack));
        painter_.fill_rect({track.x, track.y, track.w * t, track.h}, look(kSliderFill));
        float knob = std::min(12.0f, r.w / 8);
        painter_.fill_rect({r.x + r.w * t - knob / 2, r.y, knob, r.h}, look(kSliderHandle));
    }

    draw_native_ad_area(painter_, node);
    if (const engine::Text* t = node.text)
        painter_.draw_text(t->text, r, t->font_size, text_align(t->align), look(to_sdl(t->color)));
}

}  // namespace frontend
