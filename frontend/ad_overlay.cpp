/*
 * Draws the simulated ads over the game and decides which presses and keys belong to them. It
 * keeps no state: drawing and pressing both ask the simulation through full_screen_ad, which turns
 * the current cover into a view with its elapsed time, length and close offer. Banners are drawn
 * first and the covering ad after them. A press or key that comes while an ad covers the game is
 * reported as taken, whether or not it closes the ad.
 */
#include "frontend/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/mediation/ads_main_manager_controller.h"

namespace frontend {
namespace {

using host::ads::AdFormat;
using host::ads::BannerSpot;

// A phone banner is 320 x 50 units and a medium rectangle 300 x 250; the
// canvas draws two pixels to the unit for a strip, a little less for the
// rectangle so it leaves the game visible beside it.
constexpr CanvasRect kStrip{0, 0, 640, 100};
// At 1.2 pixels to the unit, 300 x 250 becomes 360 x 300.
constexpr CanvasRect kRectangle{0, 0, 360, 300};
constexpr float kCloseSize = 56;
constexpr float kCloseMargin = 24;

constexpr SDL_Color kShade{0, 0, 0, 235};
constexpr SDL_Color kCard{248, 248, 244, 255};
constexpr SDL_Color kCardText{30, 34, 44, 255};
constexpr SDL_Color kBannerFace{236, 240, 250, 255};
constexpr SDL_Color kBannerEdge{120, 130, 150, 255};
constexpr SDL_Color kAdMark{250, 196, 40, 255};
constexpr SDL_Color kProgressTrack{70, 70, 78, 255};
constexpr SDL_Color kProgressFill{250, 196, 40, 255};
constexpr SDL_Color kCloseFace{40, 40, 46, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// The small yellow "Ad" badge every ad carries.
void ad_mark(Painter& p, float x, float y) {
    p.fill_rect({x, y, 40, 24}, kAdMark);
    p.draw_text("Ad", {x, y, 40, 24}, 16, TextAlign::Center, kCardText, true, false);
}

void draw_banner(Painter& p, const host::ads::AdSimulation::BannerOnScreen& b) {
    const CanvasRect r = banner_rect(b.spot, b.medium_rectangle);
    p.fill_rect(r, kBannerFace);
    p.outline_rect(r, kBannerEdge, 2);
    ad_mark(p, r.x + 6, r.y + 6);
    std::string what = std::string(host::ads::network_token(b.network)) +
                       (b.medium_rectangle ? " medium rectangle" : " banner");
    p.draw_text(what, {r.x + 50, r.y, r.w - 60, r.h}, 22, TextAlign::Center, kCardText, true);
}

void draw_full_screen(Painter& p, const FullScreenAdView& ad) {
    const bool video = ad.format == AdFormat::Rewarded;
    p.fill_rect({0, 0, kCanvasWidth, kCanvasHeight}, kShade);
    // Margins of 160 at the sides and 90 above and below; the sizes take off twice that.
    const CanvasRect card{160, 90, kCanvasWidth - 320, kCanvasHeight - 180};
    p.fill_rect(card, kCard);
    ad_mark(p, card.x + 16, card.y + 16);
    p.draw_text(host::ads::network_token(ad.network), {card.x, card.y + 60, card.w, 90}, 64,
                TextAlign::Center, kCardText, true, false);
    std::string kind = video ? "rewarded video" : "interstitial";
    if (ad.placement) kind += " for " + placement_id::name(*ad.placement);
    p.draw_text(kind, {card.x, card.y + 160, card.w, 40}, 28, TextAlign::Center, kCardText);

    // Held at 0 once the ad has run past its length.
    const double left = std::max(0.0, ad.length - ad.elapsed);
    if (video) {
        const CanvasRect track{card.x + 60, card.y + card.h - 110, card.w - 120, 24};
        p.fill_rect(track, kProgressTrack);
        p.fill_rect({track.x, track.y, track.w * static_cast<float>(ad.progress()), track.h},
                    kProgressFill);
        // Rounded up, so 4.2 seconds left reads "5 s", and "0 s" appears only when the full length
        // has passed.
        p.draw_text("reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s",
                    {track.x, track.y + 34, track.w, 32}, 22, TextAlign::Center, kCardText);
    }
    if (ad.close_offered) {
        // Starting 24 from the top and 56 high, the button ends at 80, above the card's top edge
        // at 90.
        const CanvasRect c = ad_close_rect();
        p.fill_rect(c, kCloseFace);
        p.draw_text("X", c, 30, TextAlign::Center, kWhite, true, false);
        if (video)
            p.draw_text("closing now gives up the reward", {c.x - 420, c.y, 400, c.h}, 20,
                        TextAlign::Right, kWhite, false, false);
    }
}

}  // namespace

CanvasRect banner_rect(BannerSpot spot, bool medium_rectangle) {
    const CanvasRect size = medium_rectangle ? kRectangle : kStrip;
    switch (spot) {
        case BannerSpot::Top:
            return {(kCanvasWidth - size.w) / 2, 0, size.w, size.h};
        case BannerSpot::Bottom:
            return {(kCanvasWidth - size.w) / 2, kCanvasHeight - size.h, size.w, size.h};
        case BannerSpot::TopLeft:
            return {0, 0, size.w, size.h};
        case BannerSpot::TopRight:
            return {kCanvasWidth - size.w, 0, size.w, size.h};
    }
    // A spot the switch does not name lands at the bottom left.
    return {0, kCanvasHeight - size.h, size.w, size.h};
}

CanvasRect ad_close_rect() {
    return {kCanvasWidth - kCloseMargin - kCloseSize, kCloseMargin, kCloseSize, kCloseSize};
}

double FullScreenAdView::progress() const {
    // A length of 0 counts as finished, which also avoids dividing by it; otherwise 3 of 12
    // seconds give 0.25.
    return length > 0 ? std::clamp(elapsed / length, 0.0, 1.0) : 1.0;
}

std::optional<FullScreenAdView> full_screen_ad(const host::ads::AdSimulation& sim) {
    std::optional<host::ads::AdSimulation::Cover> c = sim.cover();
    if (!c) return std::nullopt;
    // Fills the first three fields by position, so their order in the struct matters.
    FullScreenAdView v{c->network, c->format, c->placement};
    v.elapsed = sim.now() - c->shown_at;
    // The full length, not the moment a skipped video ends: the viewer cannot know that.
    v.length = sim.profile().at(c->network, c->format).show_seconds;
    v.close_offered = sim.close_offered();
    return v;
}

void draw_ads(Painter& painter, const host::ads::AdSimulation& sim) {
    for (const auto& b : sim.banners_on_screen()) draw_banner(painter, b);
    if (auto ad = full_screen_ad(sim)) draw_full_screen(painter, *ad);
}

bool press_ads(host::ads::AdSimulation& sim, float x, float y) {
    std::optional<FullScreenAdView> ad = full_screen_ad(sim);
    if (!ad) return false;
    // Tests the same rectangle the button is drawn in. A press elsewhere, or before the close is
    // offered, changes nothing but is still taken from the game.
    if (ad->close_offered && ad_close_rect().contains(x, y)) sim.close_cover();
    return true;
}

bool key_ads(host::ads::AdSimulation& sim, bool back_key) {
    if (!sim.covering()) return false;
    // The simulation decides whether the ad may close yet; the key is taken either way.
    if (back_key) sim.back_key();
    return true;
}

}  // namespace frontend
