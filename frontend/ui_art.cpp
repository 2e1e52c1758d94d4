#include "frontend/ui_art.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "frontend/sprite_table.h"
#include "frontend/ui_tree.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace frontend {
namespace {

constexpr int kTypeScale[] = {14, 16, 20, 24, 28, 32, 40, 48, 72};
constexpr SDL_Color kShadow{0, 0, 0, 80};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Where an icon goes on a node: beside its caption or label, or instead of it.
struct IconRow {
    std::string_view name;  ///< the object: a button, or a label
    std::string_view icon;
    bool replaces_text = false;
};

constexpr IconRow kIcons[] = {
    {"Pause", "icon_pause", true}, {"Settings", "icon_settings"},
    {"Shop", "icon_shop"},         {"DailyRewardButton", "icon_coin"},
    {"Buy", "icon_coin"},          {"Watch", "icon_coin"},
    {"SoundLabel", "icon_sound"},  {"MusicLabel", "icon_music"},
    {"Coins", "icon_coin"},        {"Price", "icon_coin"},
};

const IconRow* icon_of(const engine::GameObject* o) {
    if (!o) return nullptr;
    for (const IconRow& r : kIcons)
        if (o->name() == r.name) return &r;
    return nullptr;
}

std::string_view parent_name(const engine::GameObject* o) {
    return o && o->parent() ? std::string_view(o->parent()->name()) : std::string_view();
}

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

// The level a card of the grid stands for: Levels/Level_<n>/{Locked, Open/Button}.
int card_level(const engine::GameObject* o) {
    const engine::GameObject* holder = o ? o->parent() : nullptr;
    if (holder && holder->name() == "Open") holder = holder->parent();
    if (!holder || !holder->name().starts_with("Level_") || parent_name(holder) != "Levels")
        return -1;
    return name_number(holder->name());
}

// A star of the success panel's row (Stars/Star_<n>), and the mark of a star won (its Earned).
int win_star(const engine::GameObject* o) {
    if (!o || parent_name(o) != "Stars" || !o->name().starts_with("Star_")) return -1;
    return name_number(o->name());
}

int earned_star(const engine::GameObject* o) {
    return o && o->name() == "Earned" ? win_star(o->parent()) : -1;
}

// A won star pops in, one after the other: it grows past its size and settles.
float star_pop(double since_shown, int index) {
    const double t = (since_shown - UiArt::kStarDelay - index * UiArt::kStarStagger) / 0.3;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(t < 0.6 ? 1.3 * t / 0.6 : 1.3 - 0.3 * (t - 0.6) / 0.4);
}

}  // namespace

int type_scale(int size) {
    int best = kTypeScale[0];
    for (int s : kTypeScale)
        if (std::abs(s - size) < std::abs(best - size)) best = s;
    return size > kTypeScale[std::size(kTypeScale) - 1] ? size : best;
}

FaceLook face_look(const UiNode& node) {
    const engine::Image* img = node.image;
    if (!img || img->sprite || img->fill != engine::Image::Fill::Simple) return FaceLook::Plain;
    if (node.rect.w >= kCanvasWidth && node.rect.h >= kCanvasHeight) return FaceLook::Plain;
    const std::string& name = node.object->name();
    if (node.button) return FaceLook::Button;
    if (name == "Locked" && card_level(node.object) >= 0) return FaceLook::LockedCard;
    if (ends_with(name, "Panel") || name.starts_with("Card_") || name.starts_with("Highlight_") ||
        name.find("Glow") != std::string::npos || name == "WatchVideo" || name == "Mission_State" ||
        name == "DamageMeter" || name == "insuficientCash" || name == "Badge")
        return FaceLook::Panel;
    return FaceLook::Plain;
}

void UiArt::begin_frame(const UiTree& ui, double now, bool game_frame) {
    now_ = now;
    game_frame_ = game_frame;
    open_levels_.clear();
    std::unordered_set<const engine::GameObject*> stars;
    for (const UiNode& n : ui.nodes) {
        if (n.object->name() == "Open" && card_level(n.object) >= 0)
            open_levels_.insert(card_level(n.object));
        if (earned_star(n.object) >= 0) {
            stars.insert(n.object);
            shown_since_.try_emplace(n.object, now);
        }
    }
    std::erase_if(shown_since_, [&](const auto& c) { return !stars.count(c.first); });
}

bool UiArt::draw_face(Painter& p, const UiNode& node, SDL_Color face) {
    const FaceLook look = face_look(node);
    if (look == FaceLook::Plain) return false;
    const CanvasRect& r = node.rect;
    if (look == FaceLook::Button) {
        const float radius = std::min(14.0f, r.h * 0.3f);
        const float lip = std::min(5.0f, r.h * 0.08f);
        p.fill_rounded_rect({r.x, r.y + 4, r.w, r.h}, radius,
                            {0, 0, 0, static_cast<Uint8>(face.a * 0.3f)});
        p.fill_rounded_rect(r, radius, darker(face, 0.72f));
        p.fill_rounded_rect({r.x, r.y, r.w, r.h - lip}, radius, face);
        p.fill_rect({r.x + radius, r.y + 2, r.w - 2 * radius, 2},
                    {255, 255, 255, static_cast<Uint8>(face.a * 0.35f)});
        return true;
    }
    const float radius = look == FaceLook::LockedCard ? 14.0f : std::min(18.0f, r.h * 0.3f);
    if (face.a > 200) {
        p.fill_rect({r.x + radius * 0.6f, r.y + r.h, r.w - radius * 0.6f, 6}, kShadow);
        p.fill_rect({r.x + r.w, r.y + radius * 0.6f, 3, r.h - radius * 0.6f}, kShadow);
    }
    p.fill_rounded_rect(r, radius, face);
    p.fill_rect({r.x + radius, r.y + 1, r.w - 2 * radius, 2},
                {255, 255, 255, static_cast<Uint8>(face.a * 0.18f)});
    return true;
}

void UiArt::icon_at(Painter& p, std::string_view name, const CanvasRect& r) {
    if (SDL_Texture* t = art_.get(name, static_cast<int>(r.w), static_cast<int>(r.h)))
        p.draw_sprite(t, {r.x + r.w / 2, r.y + r.h / 2}, r.w, r.h, 0, kWhite);
}

void UiArt::draw_marks(Painter& p, const UiNode& node, float hit_flash) {
    const CanvasRect& r = node.rect;
    auto icon = [&](std::string_view name, CanvasPoint c, float size) {
        if (SDL_Texture* t = art_.get(name, static_cast<int>(size), static_cast<int>(size)))
            p.draw_sprite(t, c, size, size, 0, kWhite);
    };
    // The main menu stands in front of the town's skyline.
    if (node.image && !node.image->sprite && node.object->name() == "Background" &&
        parent_name(node.object) == "Main_Menu")
        icon_at(p, "menu_skyline", {r.x, r.y + r.h - 340, r.w, r.w * 240 / 1280});
    if (win_star(node.object) >= 0) icon_at(p, "icon_star_empty", r);
    if (const int star = earned_star(node.object); star >= 0) {
        auto it = shown_since_.find(node.object);
        // A picture of the panel (no game frame) shows the stars as they end up.
        const float k = !game_frame_ || it == shown_since_.end()
                            ? 1.0f
                            : star_pop(now_ - it->second, star);
        if (k > 0) {
            const float size = r.w * k;
            icon("icon_star", {r.x + r.w / 2, r.y + r.h / 2}, size);
        }
    }
    if (face_look(node) == FaceLook::LockedCard) {
        const float size = std::min(r.w, r.h) * 0.36f;
        icon("icon_lock", {r.x + r.w / 2, r.y + r.h * 0.42f}, size);
    }
    if (node.button && node.object->name() == "Button") {
        const int level = card_level(node.object);
        if (level >= 0) {
            // A level is done once the next one is open: all three stars.
            const bool done = open_levels_.count(level + 1) > 0;
            const float size = std::min(34.0f, r.w / 4.5f);
            for (int i = -1; i <= 1; ++i)
                icon(done ? "icon_star" : "icon_star_empty",
                     {r.x + r.w / 2 + i * size * 1.15f,
                      r.y + 14 + size / 2 + (i == 0 ? -4.0f : 0.0f)},
                     size);
        }
    }
    if (node.button && node.image && !node.text) {
        if (const IconRow* row = icon_of(node.object)) {
            const float size =
                row->replaces_text ? std::min(r.h * 0.62f, 44.0f) : std::min(r.h * 0.5f, 40.0f);
            const float x = row->replaces_text ? r.x + r.w / 2 : r.x + 12 + size / 2;
            icon(row->icon, {x, r.y + r.h / 2 - 2}, size);
        }
    }
    if (hit_flash > 0 && node.slider && node.object->name() == "DamageMeter")
        p.fill_rounded_rect(
            {r.x - 4, r.y - 4, r.w + 8, r.h + 8}, 8,
            {255, 40, 30, static_cast<Uint8>(170 * std::clamp(hit_flash, 0.0f, 1.0f))});
}

void UiArt::draw_text(Painter& p, const UiNode& node, SDL_Color c) {
    const engine::Text& t = *node.text;
    TextAlign align = TextAlign::Center;
    if (t.align == engine::Text::Align::Left) align = TextAlign::Left;
    if (t.align == engine::Text::Align::Right) align = TextAlign::Right;
    const int size = type_scale(t.font_size);
    const bool bold = size >= 40;
    CanvasRect rect = node.rect;
    std::string text = t.text;

    // A caption on a button with an icon: left of it, or gone when the icon says it all.
    const engine::GameObject* owner = node.object->parent();
    // A locked card's lock says it: its word goes.
    if (owner && owner->name() == "Locked" && card_level(owner) >= 0) return;
    const IconRow* beside = node.button ? nullptr : icon_of(owner);
    if (beside && owner->get_component<engine::Button>()) {
        if (beside->replaces_text) return;
        const float size_icon = std::min(rect.h * 0.5f, 40.0f);
        rect.x += size_icon + 8;
        rect.w -= size_icon + 8;
    }
    // A label that names an icon gets it just left of its words.
    if (const IconRow* own = icon_of(node.object); own && !node.button && !node.image) {
        const float isz = std::min(rect.h * 0.8f, static_cast<float>(size) * 1.25f);
        if (const TextCache::Rendered* r = p.text_cache().get(text, size, bold, 0, align)) {
            float left = rect.x;
            if (align == TextAlign::Center) left = rect.x + (rect.w - r->w) / 2;
            if (align == TextAlign::Right) left = rect.x + rect.w - r->w;
            if (SDL_Texture* ic = art_.get(own->icon, static_cast<int>(isz), static_cast<int>(isz)))
                p.draw_sprite(ic, {left - isz / 2 - 6, rect.y + rect.h / 2}, isz, isz, 0, kWhite);
        }
    }
    p.draw_text(text, rect, size, align, c, bold);
}

}  // namespace frontend
