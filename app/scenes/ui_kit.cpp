/*
 * Builds UI elements as children of a given parent, each builder adding to a simpler one. group()
 * creates the object with its RectTransform, panel() and label() put an Image or a Text on it, and
 * modal(), title(), button() and glow() start from those. dress() and add_icon() write into the
 * RectTransform, so the object must already have one.
 */
#include "app/scenes/ui_kit.h"

namespace app::ui {

engine::GameObject& group(engine::GameObject& parent, const std::string& name, Rect r) {
    engine::GameObject& o = parent.create_child(name);
    o.add_component<engine::RectTransform>(r.x, r.y, r.w, r.h);
    return o;
}

engine::GameObject& panel(engine::GameObject& parent, const std::string& name, Rect r,
                          engine::Color c) {
    engine::GameObject& o = group(parent, name, r);
    o.add_component<engine::Image>(c);
    return o;
}

engine::GameObject& modal(engine::GameObject& parent, const std::string& name, Rect r,
                          engine::Color c, bool follow_up) {
    engine::GameObject& o = dress(panel(parent, name, r, c), engine::RectTransform::Look::Panel);
    o.get_component<engine::RectTransform>()->role =
        follow_up ? engine::RectTransform::Role::FollowUp : engine::RectTransform::Role::Modal;
    return o;
}

engine::Text& title(engine::GameObject& parent, const std::string& name, Rect r,
                    const std::string& text, int size, engine::Color c) {
    engine::Text& t = label(parent, name, r, text, size, c);
    // label() hands back the Text, so the rectangle is reached through the object that owns it.
    t.object().get_component<engine::RectTransform>()->role = engine::RectTransform::Role::Title;
    return t;
}

engine::Text& label(engine::GameObject& parent, const std::string& name, Rect r,
                    const std::string& text, int size, engine::Color c) {
    engine::GameObject& o = group(parent, name, r);
    auto& t = o.add_component<engine::Text>(text, size);
    t.color = c;
    return t;
}

engine::Button& button(engine::GameObject& parent, const std::string& name, Rect r,
                       const std::string& caption, std::function<void()> on_click,
                       engine::Color face) {
    engine::GameObject& o = panel(parent, name, r, face);
    // The caption spans the whole face and its size follows the height: a button 80 high gets 30,
    // one exactly 60 high still gets 24.
    label(o, "Text", {0, 0, r.w, r.h}, caption, r.h > 60 ? 30 : 24, kDark);
    auto& b = o.add_component<engine::Button>();
    // An empty callback adds no listener; the caller can still add one through the returned
    // button.
    if (on_click) b.add_listener(std::move(on_click));
    return b;
}

// Grows the rectangle by 6 on every side, so {100, 50, 200, 60} becomes {94, 44, 212, 72} and a
// rim of 6 shows around the option.
engine::GameObject& glow(engine::GameObject& parent, const std::string& name, Rect r) {
    return dress(panel(parent, name, {r.x - 6, r.y - 6, r.w + 12, r.h + 12}, kGlow),
                 engine::RectTransform::Look::Panel);
}

engine::GameObject& dress(engine::GameObject& o, engine::RectTransform::Look look, int index) {
    auto* rt = o.get_component<engine::RectTransform>();
    rt->look = look;
    rt->look_index = index;
    return o;
}

engine::GameObject& add_icon(engine::GameObject& o, const std::string& icon,
                             bool instead_of_caption) {
    auto* rt = o.get_component<engine::RectTransform>();
    rt->icon = icon;
    rt->icon_only = instead_of_caption;
    return o;
}

}  // namespace app::ui
