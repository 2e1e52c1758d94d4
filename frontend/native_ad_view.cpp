#include "frontend/native_ad_view.h"

#include <algorithm>
#include <string>

#include "ads/native/native_ad_panel.h"
#include "platform/engine/game_object.h"

namespace frontend {

namespace {

constexpr SDL_Color kSky{96, 160, 214, 255};
constexpr SDL_Color kHills{70, 140, 80, 255};
constexpr SDL_Color kSun{250, 214, 90, 255};
constexpr SDL_Color kFrame{240, 240, 240, 255};
constexpr SDL_Color kIcon{232, 112, 48, 255};

// A stand-in for the advertiser's picture: a landscape under a sun.
void draw_media(Painter& p, const CanvasRect& r) {
    p.fill_rect(r, kSky);
    p.fill_rect({r.x, r.y + r.h * 0.65f, r.w, r.h * 0.35f}, kHills);
    // The radius follows the shorter side, so a 200 x 100 area gets a sun of radius 12.
    p.fill_circle({r.x + r.w * 0.8f, r.y + r.h * 0.3f}, std::min(r.w, r.h) * 0.12f, kSun);
    p.outline_rect(r, kFrame, 2);
}

void draw_icon(Painter& p, const CanvasRect& r, const std::string& advertiser) {
    p.fill_rect(r, kIcon);
    if (!advertiser.empty())
        p.draw_text(advertiser.substr(0, 1), r, static_cast<int>(r.h * 0.6f), TextAlign::Center,
                    kFrame);
}

}  // namespace

void draw_native_ad_area(Painter& painter, const UiNode& node) {
    const engine::GameObject* parent = node.object ? node.object->parent() : nullptr;
    const NativeAdTest* panel = parent ? parent->get_component<NativeAdTest>() : nullptr;
    if (!panel || !panel->nativeAd || !panel->nativeAd_loaded || !panel->ad_content_shown()) return;
    // A panel is found only through a non-null node.object, so an area that is null cannot match.
    if (node.object == panel->mediaView)
        draw_media(painter, node.rect);
    else if (node.object == panel->iconImage)
        draw_icon(painter, node.rect, panel->nativeAd->advertiser_name());
}

}  // namespace frontend
