/*
 * Draws the decorated parts of the interface: raised buttons and panels, icons, stars, locks and
 * captions, chosen from each node's look and components. begin_frame has to run first in a frame,
 * because it records the time, which level cards are present and when each earned star first
 * appeared, and draw_marks reads all three. face_look decides the style of a face for both
 * draw_face and draw_marks. draw_text and draw_marks share the handling of a button's icon: one
 * makes room for it, the other paints it.
 */
#include "frontend/ui_art.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "frontend/ui_tree.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace frontend {
namespace {

// Must stay in ascending order, since type_scale takes the last entry as the largest.
constexpr int kTypeScale[] = {14, 16, 20, 24, 28, 32, 40, 48, 72};
constexpr SDL_Color kShadow{0, 0, 0, 80};
constexpr SDL_Color kWhite{255, 255, 255, 255};

using Look = engine::RectTransform::Look;

Look look_of(const engine::RectTransform* rt) {
    return rt ? rt->look : Look::Plain;
}

// The icon the scene put on an object (beside its caption or label, or instead of it).
const engine::RectTransform* icon_of(const engine::GameObject* o) {
    // Returns the whole transform instead of the name, so callers can read icon_only too. A null
    // object, a missing transform and an empty icon name all give null.
    const engine::RectTransform* rt = o ? o->get_component<engine::RectTransform>() : nullptr;
    return rt && !rt->icon.empty() ? rt : nullptr;
}

// The place in its row of a node in `look` (a star, a level card); -1 for any other node.
int place_in(const UiNode& node, Look look) {
    // A negative index is raised to 0, which keeps -1 free to mean a different look.
    return look_of(node.transform) == look ? std::max(0, node.transform->look_index) : -1;
}

// A won star pops in, one after the other: it grows past its size and settles.
float star_pop(double since_shown, int index) {
    // t runs from 0 to 1 over 0.3 seconds, starting later for each higher index. The size climbs
    // to 1.3 at t = 0.6 and falls back to 1 at the end; at t = 0.3 it is 0.65.
    const double t = (since_shown - UiArt::kStarDelay - index * UiArt::kStarStagger) / 0.3;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(t < 0.6 ? 1.3 * t / 0.6 : 1.3 - 0.3 * (t - 0.6) / 0.4);
}

}  // namespace

// Snaps to the nearest step, and a tie goes to the smaller one because the comparison is strict:
// 18 becomes 16. Sizes above the largest step pass through, so 90 stays 90.
int type_scale(int size) {
    int best = kTypeScale[0];
    for (int s : kTypeScale)
        if (std::abs(s - size) < std::abs(best - size)) best = s;
    return size > kTypeScale[std::size(kTypeScale) - 1] ? size : best;
}

FaceLook face_look(const UiNode& node) {
    const engine::Image* img = node.image;
    if (!img || img->sprite || img->fill != engine::Image::Fill::Simple) return FaceLook::Plain;
    // An image that covers the whole canvas is a backdrop, so it gets no rounded corners or
    // shadow.
    if (node.rect.w >= kCanvasWidth && node.rect.h >= kCanvasHeight) return FaceLook::Plain;
    // Tested before the look, so a node with a button gets a button's face even if its look is a
    // panel or a locked card.
    if (node.button) return FaceLook::Button;
    switch (look_of(node.transform)) {
        case Look::LockedCard:
            return FaceLook::LockedCard;
        case Look::Panel:
        case Look::Meter:
        case Look::Celebration:
            return FaceLook::Panel;
        default:
            return FaceLook::Plain;
    }
}

void UiArt::begin_frame(const UiTree& ui, double now, bool game_frame) {
    now_ = now;
    game_frame_ = game_frame;
    open_levels_.clear();
    std::unordered_set<const engine::GameObject*> stars;
    for (const UiNode& n : ui.nodes) {
        if (const int level = place_in(n, Look::LevelCard); level >= 0) open_levels_.insert(level);
        if (place_in(n, Look::EarnedStar) >= 0) {
            stars.insert(n.object);
            // try_emplace leaves an existing time alone; overwriting it would restart the pop on
            // every frame.
            shown_since_.try_emplace(n.object, now);
        }
    }
    // Forgets stars that are no longer in the tree, so one that is shown again later pops in again
    // and no stale object pointers pile up.
    std::erase_if(shown_since_, [&](const auto& c) { return !stars.count(c.first); });
}

// Returns false without drawing anything when the node has no special face, which leaves the face
// to the caller.
bool UiArt::draw_face(Painter& p, const UiNode& node, SDL_Color face) {
    const FaceLook look = face_look(node);
    if (look == FaceLook::Plain) return false;
    const CanvasRect& r = node.rect;
    if (look == FaceLook::Button) {
        const float radius = std::min(14.0f, r.h * 0.3f);
        // A button 60 high gets a radius of 14 and a lip of 4.8; the limits stop tall buttons from
        // growing oversized corners.
        const float lip = std::min(5.0f, r.h * 0.08f);
        p.fill_rounded_rect({r.x, r.y + 4, r.w, r.h}, radius,
                            {0, 0, 0, static_cast<Uint8>(face.a * 0.3f)});
        // The dark shape has the full height and the face on top is shorter by the lip, so a dark
        // edge shows along the bottom. The order of these fills matters.
        p.fill_rounded_rect(r, radius, darker(face, 0.72f));
        p.fill_rounded_rect({r.x, r.y, r.w, r.h - lip}, radius, face);
        p.fill_rect({r.x + radius, r.y + 2, r.w - 2 * radius, 2},
                    {255, 255, 255, static_cast<Uint8>(face.a * 0.35f)});
        return true;
    }
    const float radius = look == FaceLook::LockedCard ? 14.0f : std::min(18.0f, r.h * 0.3f);
    // kShadow has a fixed alpha that does not fade with the face, so faint panels go without a
    // shadow.
    if (face.a > 200) {
        p.fill_rect({r.x + radius * 0.6f, r.y + r.h, r.w - radius * 0.6f, 6}, kShadow);
        p.fill_rect({r.x + r.w, r.y + radius * 0.6f, 3, r.h - radius * 0.6f}, kShadow);
    }
    p.fill_rounded_rect(r, radius, face);
    // The highlight is inset by the radius at both ends to keep it off the rounded corners.
    p.fill_rect({r.x + radius, r.y + 1, r.w - 2 * radius, 2},
                {255, 255, 255, static_cast<Uint8>(face.a * 0.18f)});
    return true;
}

void UiArt::icon_at(Painter& p, std::string_view name, const CanvasRect& r) {
    // Rasterised at the size it is drawn; if no texture comes back, nothing is drawn.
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
    if (node.image && !node.image->sprite && look_of(node.transform) == Look::Skyline)
        icon_at(p, "menu_skyline", {r.x, r.y + r.h - 340, r.w, r.w * 240 / 1280});
    if (place_in(node, Look::Star) >= 0) icon_at(p, "icon_star_empty", r);
    if (const int star = place_in(node, Look::EarnedStar); star >= 0) {
        auto it = shown_since_.find(node.object);
        // A picture of the panel (no game frame) shows the stars as they end up.
        const float k = !game_frame_ || it == shown_since_.end()
                            ? 1.0f
                            : star_pop(now_ - it->second, star);
        // Before its turn a star has size 0 and is skipped, so no texture of zero size is asked
        // for.
        if (k > 0) {
            const float size = r.w * k;
            icon("icon_star", {r.x + r.w / 2, r.y + r.h / 2}, size);
        }
    }
    if (face_look(node) == FaceLook::LockedCard) {
        const float size = std::min(r.w, r.h) * 0.36f;
        icon("icon_lock", {r.x + r.w / 2, r.y + r.h * 0.42f}, size);
    }
    if (node.button) {
        const int level = place_in(node, Look::LevelCard);
        if (level >= 0) {
            // A level is done once the next one is open: all three stars.
            const bool done = open_levels_.count(level + 1) > 0;
            // With a spacing of 1.15 the three stars span 3.3 sizes, which fits the card: at a
            // width of 135 each is 30 and the row takes 99. The middle star sits 4 units higher.
            const float size = std::min(34.0f, r.w / 4.5f);
            for (int i = -1; i <= 1; ++i)
                icon(done ? "icon_star" : "icon_star_empty",
                     {r.x + r.w / 2 + i * size * 1.15f,
                      r.y + 14 + size / 2 + (i == 0 ? -4.0f : 0.0f)},
                     size);
        }
    }
    // Applies to buttons whose words, if any, are on a child node; draw_text shifts that caption
    // to the right to make room.
    if (node.button && node.image && !node.text) {
        if (const engine::RectTransform* row = icon_of(node.object)) {
            const float size =
                row->icon_only ? std::min(r.h * 0.62f, 44.0f) : std::min(r.h * 0.5f, 40.0f);
            // An icon on its own is centred, otherwise it stands 12 units in from the left edge.
            // On a button 60 high with a caption it is 30 wide, so its centre is 27 units in.
            const float x = row->icon_only ? r.x + r.w / 2 : r.x + 12 + size / 2;
            icon(row->icon, {x, r.y + r.h / 2 - 2}, size);
        }
    }
    // The clamp keeps the alpha within a byte: 0.5 gives 85 and anything from 1 upwards gives 170.
    // The glow reaches 4 units beyond the meter on each side.
    if (hit_flash > 0 && node.slider && look_of(node.transform) == Look::Meter)
        p.fill_rounded_rect(
            {r.x - 4, r.y - 4, r.w + 8, r.h + 8}, 8,
            {255, 40, 30, static_cast<Uint8>(170 * std::clamp(hit_flash, 0.0f, 1.0f))});
}

// The node must have both a text and an object, as neither is checked here.
void UiArt::draw_text(Painter& p, const UiNode& node, SDL_Color c) {
    const engine::Text& t = *node.text;
    TextAlign align = TextAlign::Center;
    if (t.align == engine::Text::Align::Left) align = TextAlign::Left;
    if (t.align == engine::Text::Align::Right) align = TextAlign::Right;
    const int size = type_scale(t.font_size);
    // Weight follows the snapped size: 37 becomes 40 and turns bold, while 36 ties, becomes 32 and
    // stays regular.
    const bool bold = size >= 40;
    CanvasRect rect = node.rect;
    std::string text = t.text;

    // A caption on a button with an icon: left of it, or gone when the icon says it all.
    const engine::GameObject* owner = node.object->parent();
    // A locked card's lock says it: its word goes.
    if (owner && look_of(owner->get_component<engine::RectTransform>()) == Look::LockedCard) return;
    // The icon belongs to the parent button and draw_marks paints it; here the caption only gives
    // way, or is dropped when the icon stands alone.
    const engine::RectTransform* beside = node.button ? nullptr : icon_of(owner);
    if (beside && owner->get_component<engine::Button>()) {
        if (beside->icon_only) return;
        // Uses the formula from draw_marks on the caption's own height: 60 gives 30, so the text
        // starts 38 units further right and loses the same width.
        const float size_icon = std::min(rect.h * 0.5f, 40.0f);
        rect.x += size_icon + 8;
        rect.w -= size_icon + 8;
    }
    // A label that names an icon gets it just left of its words.
    if (const engine::RectTransform* own = icon_of(node.object);
        own && !node.button && !node.image) {
        const float isz = std::min(rect.h * 0.8f, static_cast<float>(size) * 1.25f);
        // The words are measured first because their left edge depends on the alignment. If
        // nothing can be rendered the icon is left out.
        if (const TextCache::Rendered* r = p.text_cache().get(text, size, bold, 0, align)) {
            float left = rect.x;
            if (align == TextAlign::Center) left = rect.x + (rect.w - r->w) / 2;
            if (align == TextAlign::Right) left = rect.x + rect.w - r->w;
            // The icon's right edge ends 6 units before the words. The text rectangle is not
            // narrowed, so the icon may extend left of it.
            if (SDL_Texture* ic = art_.get(own->icon, static_cast<int>(isz), static_cast<int>(isz)))
                p.draw_sprite(ic, {left - isz / 2 - 6, rect.y + rect.h / 2}, isz, isz, 0, kWhite);
        }
    }
    p.draw_text(text, rect, size, align, c, bold);
}

}  // namespace frontend
