#pragma once
// Small builders for the screens' UI: panels, labels, buttons, on a 1280 x 720
// canvas. Every element is a scene object with a RectTransform, so the
// window front end can draw it and a run script can press it by path.
#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace app::ui {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

inline const engine::Color kPanel{0.10f, 0.14f, 0.22f, 0.92f};
inline const engine::Color kModal{0.10f, 0.14f, 0.22f, 1};
inline const engine::Color kButton{0.95f, 0.62f, 0.12f, 1};
inline const engine::Color kButtonAlt{0.25f, 0.55f, 0.85f, 1};
inline const engine::Color kGlow{0.35f, 0.95f, 0.45f, 0.9f};
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kDark{0.05f, 0.07f, 0.10f, 1};

/// A plain object with a rectangle (a group, or a panel without a face).
engine::GameObject& group(engine::GameObject& parent, const std::string& name, Rect r);
/// A coloured rectangle (a panel's face only with the Panel look, see `dress`).
engine::GameObject& panel(engine::GameObject& parent, const std::string& name, Rect r,
                          engine::Color c = kPanel);
/// A panel over the screen (in the Panel look), opaque, that the window draws over a dimmed
/// backdrop taking the clicks meant for what lies under it. `follow_up`: a question asked from
/// another modal.
engine::GameObject& modal(engine::GameObject& parent, const std::string& name, Rect r,
                          engine::Color c = kModal, bool follow_up = false);
/// A screen's or panel's heading: the layout keeps ads clear of where its text is drawn.
engine::Text& title(engine::GameObject& parent, const std::string& name, Rect r,
                    const std::string& text, int size, engine::Color c = kWhite);
/// A text label.
engine::Text& label(engine::GameObject& parent, const std::string& name, Rect r,
                    const std::string& text, int size = 28, engine::Color c = kWhite);
/// A button with a face and a caption; `on_click` runs when it is pressed.
engine::Button& button(engine::GameObject& parent, const std::string& name, Rect r,
                       const std::string& caption, std::function<void()> on_click,
                       engine::Color face = kButton);
/// A highlight frame behind an option button (the "glow" of a chosen option).
engine::GameObject& glow(engine::GameObject& parent, const std::string& name, Rect r);

/// Gives an element the look the window dresses it in; `index` is its place in a row, for the
/// looks that have one. Returns the element.
engine::GameObject& dress(engine::GameObject& o, engine::RectTransform::Look look, int index = -1);
/// Puts the art `icon` beside the element's caption or label; `instead_of_caption`: in its place.
engine::GameObject& add_icon(engine::GameObject& o, const std::string& icon,
                             bool instead_of_caption = false);

}  // namespace app::ui
