/*
 * Starts the AppLovin client, asks it for ads and turns its text messages into state. Start-up
 * configures the client and preloads all three formats; from then on the mediation's calls go
 * straight to the client, and results come back through onAppLovinEventReceived. Readiness of the
 * interstitial and the rewarded ad is asked of the client each time, while the banner's
 * availability is a flag on the mediation controller that the messages set and clear. Each use of
 * the client allows for there being none.
 */
#include "ads/adapters/applovin/applovin_main_menu.h"

#include <charconv>
#include <cstdio>

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/ads_utils.h"
#include "ads/sdk/ad_ids.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"

using platform::ads::AdFormat;
using platform::ads::AppLovinClient;
using ZebAdSdk::AdIDs;

namespace {

constexpr std::string_view kRewardApproved = "REWARDAPPROVEDINFO";

void set_ApLovinbaner(bool on) {
    if (AdsMainManagerController::instance)
        AdsMainManagerController::instance->is_ApLovinbaner = on;
}

/// "REWARDAPPROVEDINFO|<amount>|<currency>" as "Rewarded <amount> <currency>";
/// nothing when the message is not made that way.
std::optional<std::string> reward_line(const std::string& ev) {
    // The size test comes before the index, so a message that is just the prefix is refused
    // without reading past its end.
    if (ev.rfind(kRewardApproved, 0) != 0 || ev.size() <= kRewardApproved.size() ||
        ev[kRewardApproved.size()] != '|')
        return std::nullopt;
    // In "REWARDAPPROVEDINFO|10|Coins" the prefix is 18 characters long, so the amount starts at
    // 19, the second bar is at 21 and the currency runs from 22: the result is "Rewarded 10
    // Coins".
    const size_t amount_at = kRewardApproved.size() + 1;
    const size_t bar = ev.find('|', amount_at);
    if (bar == std::string::npos) return std::nullopt;
    double amount = 0;
    const char* first = ev.data() + amount_at;
    const char* last = ev.data() + bar;
    auto [end, err] = std::from_chars(first, last, amount);
    // The number has to fill the whole field: "10x" stops early and an empty amount is an error,
    // and both give nothing.
    if (err != std::errc() || end != last) return std::nullopt;
    char number[64];
    // %g drops trailing zeros, so 10.0 prints as 10 and 2.5 stays 2.5.
    std::snprintf(number, sizeof number, "%g", amount);
    return "Rewarded " + std::string(number) + " " + ev.substr(bar + 1);
}

}  // namespace

void ApplovinMainMenu::when_created() {
    // Read here so that before_first_frame finds the key in place when it decides whether to
    // initialise the client.
    SDK_KEY = AdIDs::AppLovinId.value_or("");
    NetworkAdapter::when_created();
}

void ApplovinMainMenu::before_first_frame() {
    bannershow = false;
    ApplovinMainMenu_ins = this;
    AppLovinClient* c = client();
    if (!c) return;
    // Without a key the set-up and the event receiver are both skipped; the preloads below are
    // requested either way.
    if (!SDK_KEY.empty()) {
        c->set_sdk_key(SDK_KEY);
        c->initialize_sdk();
        c->set_test_ads_enabled("false");
        // The client addresses its messages to a receiver by name, and the active scene's name
        // serves as that name.
        c->set_event_receiver(engine::SceneManager::active_name(),
                              events.lasting_handler([this](const std::string& ev, AdFormat about) {
                                  onAppLovinEventReceived(ev, about);
                              }));
        c->set_rewarded_video_username(kUserName);
    }
    c->preload_interstitial(request());
    LoadRewardedInterstitial();
    // The banner's own load is what makes it available to the banner walk.
    c->preload_banner(request());
}

void ApplovinMainMenu::when_destroyed() {
    NetworkAdapter::when_destroyed();
    if (ApplovinMainMenu_ins == this) ApplovinMainMenu_ins = nullptr;
}

void ApplovinMainMenu::ShowInterstitial(AdPlacement placement) {
    Log("Showing interstitial ad");
    AppLovinClient* c = client();
    // Nothing is shown unless the client holds a preloaded interstitial, and a miss does not start
    // a load; that is load_interstitial's work.
    if (c && c->has_preloaded_interstitial()) c->show_interstitial(request(placement));
}

void ApplovinMainMenu::ShowRewardedInterstitial(AdPlacement placement) {
    AppLovinClient* c = client();
    // The condition rules out a missing client, which the lambda dereferences. Whether an ad is
    // ready is a separate question, answered by rewarded_ready.
    show_rewarded_if(c != nullptr, [&] { c->show_rewarded_interstitial(request(placement)); });
}

void ApplovinMainMenu::LoadRewardedInterstitial(AdPlacement placement) {
    if (AppLovinClient* c = client()) c->load_rewarded_interstitial(request(placement));
}

// One call does one of two things: it shows an ad that is ready or starts loading one. A finished
// load does not show itself, so a second call is needed. The pending flag is lowered here on
// showing, or by the client's message about the rewarded load.
void ApplovinMainMenu::PreloadOrShowRewardedInterstitial() {
    AppLovinClient* c = client();
    if (!c) return;
    if (c->is_rewarded_interstitial_ready()) {
        Log("Showing rewarded ad...");
        IsPreloadingRewardedVideo = false;
        ShowRewardedInterstitial();
    } else {
        Log("Preloading rewarded ad...");
        IsPreloadingRewardedVideo = true;
        LoadRewardedInterstitial();
    }
}

void ApplovinMainMenu::ShowBanner(AdPlacement placement) {
    Log("Showing applovin banner ad");
    // Records the request before the client and the place are looked at, so banner_shown() means
    // asked for, not visible.
    bannershow = true;
    AppLovinClient* c = client();
    if (!c) return;
    if (AdsUtils::BannerPos == "bottom")
        c->show_banner(AppLovinClient::kCentre, AppLovinClient::kBottom, request(placement));
    else if (AdsUtils::BannerPos == "top")
        c->show_banner(AppLovinClient::kCentre, AppLovinClient::kTop, request(placement));
}

void ApplovinMainMenu::hideBanner() {
    Log("hide applovin banner ad");
    bannershow = false;
    if (AppLovinClient* c = client()) c->hide_banner();
}

// Takes each message in turn: banner results first, then anything about rewards, then the end of a
// rewarded preload. LOADED and LOADFAILED must match exactly and count only for the format named
// by about.
void ApplovinMainMenu::onAppLovinEventReceived(const std::string& ev, AdFormat about) {
    Log(ev);
    if (about == AdFormat::Banner && ev == "LOADED") set_ApLovinbaner(true);
    if (about == AdFormat::Banner && ev == "LOADFAILED") {
        set_ApLovinbaner(false);
        // The banner asked for is not coming: it no longer holds the place,
        // so the next banner request can try the other networks.
        if (bannershow) {
            bannershow = false;
            if (AppLovinClient* c = client()) c->hide_banner();
        }
    }
    // Any message containing REWARD ends here, but only one that begins with the approved prefix
    // pays. The parsed line serves the log alone, so an approved message with unreadable details
    // still pays the reward.
    if (ev.find("REWARD") != std::string::npos) {
        if (ev.rfind(kRewardApproved, 0) != 0) return;
        if (std::optional<std::string> line = reward_line(ev))
            Log(*line);
        else
            Log("unreadable AppLovin reward message: " + ev);
        pay_reward();
        return;
    }
    // Success and failure both end the pending preload; messages about other formats leave it
    // pending.
    if (IsPreloadingRewardedVideo && about == AdFormat::Rewarded &&
        (ev == "LOADED" || ev == "LOADFAILED"))
        IsPreloadingRewardedVideo = false;
}

void ApplovinMainMenu::Log(const std::string& message) {
    engine::Debug::Log(message);
}

// Asks the client afresh, so there is no flag here to keep in step.
bool ApplovinMainMenu::interstitial_ready() const {
    const AppLovinClient* c = client();
    return c && c->has_preloaded_interstitial();
}

void ApplovinMainMenu::load_interstitial(AdPlacement placement) {
    if (AppLovinClient* c = client()) c->preload_interstitial(request(placement));
}

void ApplovinMainMenu::load_banner(AdPlacement placement) {
    if (AppLovinClient* c = client()) c->preload_banner(request(placement));
}

bool ApplovinMainMenu::rewarded_ready() const {
    const AppLovinClient* c = client();
    return c && c->is_rewarded_interstitial_ready();
}
