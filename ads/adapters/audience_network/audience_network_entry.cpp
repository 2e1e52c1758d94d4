/*
 * Passes the mediation controller's asks on to the three Audience Network components, holding no
 * ad state of its own. Readiness is read straight from the flags the components keep, and a show
 * or load for an absent component is dropped.
 */
#include "ads/adapters/audience_network/audience_network_entry.h"

#include "ads/adapters/audience_network/ads_fb_banner_controller.h"
#include "ads/adapters/audience_network/ads_fb_interstitial_controller.h"
#include "ads/adapters/audience_network/ads_fb_reward_video_controller.h"

namespace {

// Looked up anew on each ask, because the component may not exist yet or may have cleared its
// pointer on destruction.
AdsFBInterstitialController* interstitial() {
    return AdsFBInterstitialController::instance;
}
AdsFB_RewardVideoController* video() {
    return AdsFB_RewardVideoController::instance;
}
AdsFB_BannerController* banner() {
    return AdsFB_BannerController::instance;
}

}  // namespace

bool AudienceNetworkEntry::interstitial_ready() const {
    return interstitial() && interstitial()->isLoaded;
}

void AudienceNetworkEntry::show_interstitial(AdPlacement placement) {
    if (interstitial()) interstitial()->ShowInterstitial(placement);
}

void AudienceNetworkEntry::load_interstitial(AdPlacement placement) {
    if (interstitial()) interstitial()->LoadInterstitial(placement);
}

bool AudienceNetworkEntry::rewarded_ready() const {
    return video() && video()->isLoaded;
}

// With no video loaded this starts a load and shows nothing; the caller has to ask again later.
void AudienceNetworkEntry::show_rewarded(AdPlacement placement) {
    if (video()) video()->ShowRewardedVideo(placement);
}

void AudienceNetworkEntry::load_rewarded(AdPlacement placement) {
    if (video()) video()->LoadRewardedVideo(placement);
}

bool AudienceNetworkEntry::banner_shown() const {
    return banner() && banner()->is_fb_bannershow;
}

void AudienceNetworkEntry::show_banner(AdPlacement placement) {
    if (banner()) banner()->showBanner(placement);
}

void AudienceNetworkEntry::load_banner(AdPlacement placement) {
    if (banner()) banner()->loadbanner(placement);
}

void AudienceNetworkEntry::hide_banner() {
    if (!banner()) return;
    // Destroying comes first, so that the fresh load is not the banner being removed.
    banner()->DestroyBanner();
    banner()->loadbanner();
}
