#include "ads/adapters/audience_network/ads_fb_interstitial_controller.h"

#include "ads/mediation/controller_steps.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/ad_request_now.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

using ZebAdSdk::AdIDs;

namespace {

constexpr int kExitIds = 1;
constexpr int kPanelIds = 2;

using mediation_steps::log;

}  // namespace

platform::ads::AudienceNetworkClient* AdsFBInterstitialController::client() const {
    return services().ads.audience_network;
}

void AdsFBInterstitialController::when_created() {
    instance = this;
    keep_alive(object());
    AdNetworkRegistry::set_fb_interstitial_ids(this);
    if (auto* c = client()) c->set_consent(adapters::stored_consent());
}

void AdsFBInterstitialController::before_first_frame() {
    isLoaded = false;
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

std::string AdsFBInterstitialController::chain_id() const {
    const int step = !check1 ? 0 : !check2 ? 1 : 2;
    const AdIDs::Text* ids[3][3] = {
        {&AdIDs::FBInter_CustomID, &AdIDs::FBInterID, &AdIDs::FBInter_AllID},
        {&AdIDs::FBInterExit_CustomID, &AdIDs::FBInterExitID, &AdIDs::FBInterExit_AllID},
        {&AdIDs::FBInterPanel_CustomID, &AdIDs::FBInterPanelID, &AdIDs::FBInterPanel_AllID}};
    const int column = fb_idSelector == kPanelIds ? 2 : fb_idSelector == kExitIds ? 1 : 0;
    return ids[column][step]->value_or("");
}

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
    events_.next();
    placement_ = placement;
    interID = chain_id();
    interstitialAd = c->create_interstitial(interID);
    interstitialAd->register_owner(object());

    platform::ads::FbInterstitialAd::Listener l;
    l.ad.loaded = events_.handler([this] {
        log("Interstitial ad loaded.");
        isLoaded = true;
        check1 = false;
        check2 = false;
    });
    l.ad.failed = events_.handler([this](const std::string& error) {
        isLoaded = false;
        log("Interstitial ad failed to load with error:-" + interID + "-:" + error);
        if (!check1) {
            check1 = true;
        } else if (!check2) {
            check2 = true;
        } else {
            return;
        }
        loadinterstitial(placement_);
    });
    l.ad.shown = events_.handler([] { log("Interstitial ad logged impression."); });
    l.ad.clicked = events_.handler([] { log("Interstitial ad clicked."); });
    l.destroyed_without_close = events_.handler([] {
        log("Interstitial activity destroyed without being closed first.");
        log("Game should resume.");
    });
    interstitialAd->set_listener(std::move(l));
    interstitialAd->load(adapters::request_now(placement));
}

void AdsFBInterstitialController::ShowInterstitial(AdPlacement placement) {
    if (isLoaded && interstitialAd) {
        log("show fb interestitial");
        check1 = false;
        check2 = false;
        isLoaded = false;
        interstitialAd->show(adapters::request_now(placement));
    }
    check1 = false;
    check2 = false;
    // Disposes the object just shown (its screen stays) and asks for the next.
    loadinterstitial();
}
