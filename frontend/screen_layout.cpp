#include "frontend/screen_layout.h"

#include <algorithm>

#include "ads/native/native_ad_panel.h"
#include "frontend/ad_overlay.h"
#include "frontend/control_scheme.h"
#include "frontend/driving_controls.h"
#include "frontend/hit_test.h"
#include "host/ads/ad_simulation.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace frontend {
namespace {

using Role = ScreenElement::Role;

// The screen's font draws a bold character about 0.6 of its size wide and a line 1.25 of it
// tall; a title is laid out by that, without the font at hand.
constexpr float kCharWidth = 0.6f;
constexpr float kLineHeight = 1.25f;

CanvasRect text_extent(const engine::Text& t, const CanvasRect& r) {
    const float one_line = static_cast<float>(t.text.size()) * t.font_size * kCharWidth;
    if (one_line > r.w) return r;  // it wraps over the whole rectangle
    const float h = std::min(r.h, t.font_size * kLineHeight);
    float x = r.x;
    if (t.align == engine::Text::Align::Center) x = r.x + (r.w - one_line) / 2;
    if (t.align == engine::Text::Align::Right) x = r.x + r.w - one_line;
    return {x, r.y + (r.h - h) / 2, one_line, h};
}

bool draws(const UiNode& n) {
    return (n.image && n.image->color.a > 0) || (n.text && !n.text->text.empty()) || n.slider ||
           n.button;
}

const NativeAdTest* native_panel(const UiNode& n) {
    return n.object ? n.object->get_component<NativeAdTest>() : nullptr;
}

bool has_ad(const NativeAdTest& panel) {
    return panel.ad_content_shown() || panel.house_gif_shown();
}

bool inside(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

bool is_ad(Role r) {
    return r == Role::Banner || r == Role::MediumRectangle || r == Role::NativeAd;
}

// What the player would press there, or read: the elements an ad must leave clear.
bool must_stay_clear(const ScreenElement& e) {
    return (e.role == Role::Button && e.pressable) || e.role == Role::Title ||
           e.role == Role::DrivingControl || is_ad(e.role);
}

std::string describe(const ScreenElement& e) {
    return std::string(role_name(e.role)) + " " + e.path;
}

void add_ui(ScreenLayout& out, const UiTree& tree) {
    const HitList hits = build_hit_list(tree);
    struct Panel {
        std::string path;
        int index;
        bool empty;
    };
    std::vector<Panel> panels;
    int last_backdrop = -1;
    for (const UiNode& n : tree.nodes) {
        const std::string path = n.object->path();
        if (n.modal) {
            last_backdrop = static_cast<int>(out.elements.size());
            out.top = path;
            out.elements.push_back({path + "/(backdrop)", Role::Backdrop, kBackdropRect});
        }
        while (!panels.empty() && !inside(path, panels.back().path)) panels.pop_back();
        ScreenElement e{path};
        e.rect = n.rect;
        if (const NativeAdTest* ad = native_panel(n)) {
            const bool empty = !has_ad(*ad);
            panels.push_back({path, empty ? -1 : static_cast<int>(out.elements.size()), empty});
            if (empty) continue;
            e.role = Role::NativeAd;
        } else if (!draws(n)) {
            continue;
        } else if (n.modal) {
            const auto* r = n.object->get_component<engine::RectTransform>();
            e.role = r->role == engine::RectTransform::Role::HouseAd ? Role::HouseAd : Role::Modal;
            e.opaque = !n.image || n.image->color.a >= 1;
            const auto* rt = n.object->get_component<engine::RectTransform>();
            e.follow_up = rt && rt->role == engine::RectTransform::Role::FollowUp;
        } else if (n.button) {
            e.role = Role::Button;
        } else if (n.text && !n.image) {
            const auto* rt = n.object->get_component<engine::RectTransform>();
            const bool title = rt && rt->role == engine::RectTransform::Role::Title;
            e.role = title ? Role::Title : Role::Text;
            if (title) e.rect = text_extent(*n.text, n.rect);
        } else {
            e.role = Role::Image;
        }
        if (!panels.empty()) {
            e.in_ad = panels.back().index;
            e.in_empty_ad = panels.back().empty;
        }
        if (e.role == Role::Button && n.button && is_pressable(*n.button)) {
            const CanvasRect r = e.rect;
            e.pressable = button_at(hits, r.x + r.w / 2, r.y + r.h / 2) == path;
        }
        out.elements.push_back(std::move(e));
    }
    for (int i = 0; i < last_backdrop; ++i) {
        out.elements[i].dimmed = true;
        out.elements[i].pressable = false;
    }
}

void add_ads(ScreenLayout& out, const host::ads::AdSimulation& sim) {
    for (const auto& b : sim.banners_on_screen()) {
        const char* kind = b.medium_rectangle ? " medium rectangle" : " banner";
        out.elements.push_back({std::string("ads/") + host::ads::network_token(b.network) + kind,
                                b.medium_rectangle ? Role::MediumRectangle : Role::Banner,
                                banner_rect(b.spot, b.medium_rectangle)});
    }
    if (auto ad = full_screen_ad(sim)) {
        ScreenElement e{std::string("ads/") + host::ads::network_token(ad->network) + " full screen",
                        Role::FullScreenAd, kBackdropRect};
        e.pressable = ad->close_offered;
        out.elements.push_back(std::move(e));
    }
}

}  // namespace

bool overlap(const CanvasRect& a, const CanvasRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h &&
           a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0;
}

ScreenLayout screen_layout(const engine::Engine& engine, const host::ads::AdSimulation* ads) {
    ScreenLayout out;
    const UiTree tree = collect_ui(engine);
    add_ui(out, tree);
    if (tree.driving_visible)
        for (const DrivingControls::Area& a : DrivingControls::areas(current_control_scheme())) {
            ScreenElement e{"controls/" + a.name, Role::DrivingControl, a.rect};
            e.pressable = true;
            out.elements.push_back(std::move(e));
        }
    if (ads) add_ads(out, *ads);
    return out;
}

std::vector<std::string> layout_faults(const ScreenLayout& layout) {
    std::vector<std::string> faults;
    const auto& el = layout.elements;
    if (std::any_of(el.begin(), el.end(), [](const auto& e) { return e.role == Role::FullScreenAd; }))
        return faults;
    std::vector<const ScreenElement*> modals;
    bool controls = false;
    for (size_t i = 0; i < el.size(); ++i) {
        const ScreenElement& a = el[i];
        if (a.role == Role::DrivingControl) controls = true;
        if (a.role == Role::Modal) {
            modals.push_back(&a);
            if (!a.opaque) faults.push_back("the modal " + a.path + " is see-through");
        }
        if (a.in_empty_ad)
            faults.push_back(describe(a) + " is drawn in a native ad panel with no ad in it");
        if (!layout.top.empty() && a.pressable && a.path != layout.top && !inside(a.path, layout.top))
            faults.push_back(describe(a) + " can be pressed beside " + layout.top);
        if (!is_ad(a.role) || a.dimmed) continue;
        for (size_t j = 0; j < el.size(); ++j) {
            const ScreenElement& b = el[j];
            if (j == i || b.dimmed || !must_stay_clear(b) || b.in_ad == static_cast<int>(i))
                continue;
            if (is_ad(b.role) && j < i) continue;  // each pair of ads once
            if (overlap(a.rect, b.rect)) faults.push_back(describe(a) + " covers " + describe(b));
        }
    }
    // A follow-up question stands over the modal that asked it; two modals of their own do not.
    std::string names;
    int own = 0;
    for (const ScreenElement* m : modals)
        if (!m->follow_up) {
            ++own;
            names += (names.empty() ? "" : ", ") + m->path;
        }
    if (own > 1) faults.push_back("modals open at once: " + names);
    if (controls && !modals.empty()) faults.push_back("driving controls drawn under a modal");
    return faults;
}

const char* role_name(Role role) {
    switch (role) {
        case Role::Button: return "button";
        case Role::Title: return "title";
        case Role::Text: return "text";
        case Role::Image: return "image";
        case Role::Modal: return "modal";
        case Role::Backdrop: return "backdrop";
        case Role::DrivingControl: return "driving-control";
        case Role::Banner: return "banner";
        case Role::MediumRectangle: return "medium-rectangle";
        case Role::NativeAd: return "native-ad";
        case Role::FullScreenAd: return "full-screen-ad";
        case Role::HouseAd: return "house-ad";
    }
    return "image";
}

}  // namespace frontend
