#pragma once
// The simulated networks' ads as a phone shows them, drawn over the game's
// frame: banners as strips at their spots, and a full-screen ad (an
// interstitial card or a rewarded video with its progress) on top of all.
// Networks offer the close of a full-screen ad only after a few seconds; a
// video closed before its end forfeits the reward (the simulation counts it
// as skipped).
#include <optional>

#include "frontend/painter.h"
#include "host/ads/ad_simulation.h"

namespace frontend {

/// Seconds a full-screen ad is on screen before its close is offered.
using host::ads::kInterstitialCloseAfter;
using host::ads::kRewardedCloseAfter;

/// Where a banner strip of `spot` is drawn on the canvas.
CanvasRect banner_rect(host::ads::BannerSpot spot, bool medium_rectangle);
/// Where the close button of a full-screen ad is drawn.
CanvasRect ad_close_rect();

/// The full-screen ad on top, as the window draws it.
struct FullScreenAdView {
    host::ads::Network network;
    host::ads::AdFormat format;
    std::optional<int> placement;
    double elapsed = 0;  ///< seconds on screen
    double length = 0;   ///< the network's full show length
    bool close_offered = false;
    /// How far a video has played, 0..1.
    double progress() const;
};
/// The ad covering the game now, or nothing.
std::optional<FullScreenAdView> full_screen_ad(const host::ads::AdSimulation& sim);

/// Draws the banners, then the full-screen ad, over what is drawn so far.
void draw_ads(Painter& painter, const host::ads::AdSimulation& sim);
/// A press at canvas point (x, y) while an ad covers the game: on an offered
/// close it closes the ad. True when the press belonged to the ad (a full-screen
/// ad takes every press; the game under it sees none).
bool press_ads(host::ads::AdSimulation& sim, float x, float y);
/// A key going down while an ad covers the game: the back key closes the ad once its close is
/// offered, any other key does nothing. True when the key belonged to the ad (the game under
/// it sees none).
bool key_ads(host::ads::AdSimulation& sim, bool back_key);

}  // namespace frontend
