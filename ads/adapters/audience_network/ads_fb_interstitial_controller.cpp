/*
 * Keeps one Audience Network interstitial loaded and replaces it after each show. Three sets of
 * identifiers exist, chosen by fb_idSelector, and within a set check1 and check2 mark how far the
 * chain of identifiers has been tried. A failed load moves along the chain and requests again; a
 * successful load or a show puts the chain back to its start. Each request disposes of the object
 * before it, so there is at most one at a time.
 */
#include "ads/adapters/audience_network/ads_fb_interstitial_controller.h"

#include "ads/sdk/ad_ids.h"

using ZebAdSdk::AdIDs;

namespace {

constexpr int kExitIds = 1;
constexpr int kPanelIds = 2;

}  // namespace

void AdsFBInterstitialController::when_created() {
    instance = this;
    NetworkPart::when_created();
    AdNetworkRegistry::set_fb_interstitial_ids(this);
}

void AdsFBInterstitialController::before_first_frame() {
    isLoaded = false;
    // Both flags clear means the chain starts at the custom identifier.
    check1 = false;
    check2 = false;
    loadinterstitial();
}

void AdsFBInterstitialController::when_destroyed() {
    AdNetworkRegistry::clear_fb_interstitial_ids(this);
    if (interstitialAd) interstitialAd->dispose();
    interstitialAd.reset();
    log("InterstitialAdTest was destroyed!");
    if (instance == this) instance = nullptr;
}

// The selector picks the set and the two flags pick the entry. With selector 2, check1 set and
// check2 clear, the set is the panel one and the result is FBInterPanelID. A selector other than 1
// or 2 falls back to the first set, and an unset identifier becomes an empty string.
std::string AdsFBInterstitialController::chain_id() const {
    const AdIDs::Text* ids[3][3] = {
        {&AdIDs::FBInter_CustomID, &AdIDs::FBInterID, &AdIDs::FBInter_AllID},
        {&AdIDs::FBInterExit_CustomID, &AdIDs::FBInterExitID, &AdIDs::FBInterExit_AllID},
        {&AdIDs::FBInterPanel_CustomID, &AdIDs::FBInterPanelID, &AdIDs::FBInterPanel_AllID}};
    const int column = fb_idSelector == kPanelIds ? 2 : fb_idSelector == kExitIds ? 1 : 0;
    const auto& triple = ids[column];
    return in_chain(check1, check2, *triple[0], *triple[1], *triple[2]).value_or("");
}

// Starts the chain over and then loads. The lower-case loadinterstitial keeps the chain where it
// is, which the retry after a failure depends on.
void AdsFBInterstitialController::LoadInterstitial(AdPlacement placement) {
    check1 = false;
    check2 = false;
    loadinterstitial(placement);
}

void AdsFBInterstitialController::loadinterstitial(AdPlacement placement) {
    platform::ads::AudienceNetworkClient* c = client();
    if (!c) return;
    if (interstitialAd) {
        log("DISPOSE");
        interstitialAd->dispose();
        interstitialAd.reset();
        // What was loaded went with the object.
        isLoaded = false;
    }
    events.next();
    // Remembered so that a retry further along the chain serves the same placement.
    placement_ = placement;
    // Stored as a member so that the failure handler can log which identifier failed before the
    // retry replaces it.
    interID = chain_id();
    interstitialAd = c->create_interstitial(interID);
    interstitialAd->register_owner(object());

    platform::ads::FbInterstitialAd::Listener l;
    l.ad = loaded_flag(
        events, isLoaded,
        [this] {
            log("Interstitial ad loaded.");
            // The next request then begins again at the custom identifier, whichever one filled
            // this time.
            check1 = false;
            check2 = false;
        },
        [this](const std::string& error) {
            log("Interstitial ad failed to load with error:-" + interID + "-:" + error);
            // The retry stops when next_in_chain has no further identifier; after that a new
            // request has to come from outside.
            if (next_in_chain(check1, check2)) loadinterstitial(placement_);
        });
    l.ad.shown = events.handler([] { log("Interstitial ad logged impression."); });
    l.ad.clicked = events.handler([] { log("Interstitial ad clicked."); });
    l.destroyed_without_close = events.handler([] {
        log("Interstitial activity destroyed without being closed first.");
        log("Game should resume.");
    });
    interstitialAd->set_listener(std::move(l));
    interstitialAd->load(request(placement));
}

// Shows the ad if one has loaded and in either case goes on to request a new one. Called with
// nothing loaded, it therefore acts as a restart: a load still under way is disposed of and the
// chain begins again at the custom identifier.
void AdsFBInterstitialController::ShowInterstitial(AdPlacement placement) {
    if (isLoaded && interstitialAd) {
        log("show fb interestitial");
        check1 = false;
        check2 = false;
        isLoaded = false;
        interstitialAd->show(request(placement));
    }
    check1 = false;
    check2 = false;
    // Disposes the object just shown (its screen stays) and asks for the next.
    loadinterstitial();
}
