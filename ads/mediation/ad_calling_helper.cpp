/*
 * Carries a screen's request for an interstitial from the static entry point to the mediation
 * controller. The request is noted and recorded, then handed to the current helper, which runs one
 * routine per request. That routine remembers the screen visit, waits out the configured delay and
 * calls the controller only if the visit is unchanged. Hiding the big banner is a separate path
 * that acts at once.
 */
#include "ads/mediation/ad_calling_helper.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "ads/mediation/ad_layer_seams.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/screen_visit.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/analytics_event.h"
#include "platform/engine/runtime.h"

namespace {

constexpr const char* kDirectAdCalling = "Direct Ad Calling Without Mopub";

// A decimal number of seconds, blanks around it allowed; anything else, and
// the infinities and NaN, is not a delay.
std::optional<float> parse_delay(std::string_view text) {
    // The cast matters: std::isspace is undefined for a negative char.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars rejects a leading plus, so "+2.5" is read as "2.5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds,
                                              std::chars_format::general);
    // The whole text must be used up: "3s" parses as 3 but stops at the "s", so it gives no delay.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}

}  // namespace

void AdCalling::showAd(const std::string& order) {
    AdLayerSeams::note("showAd:" + order);
    // Recorded before the helper check, so a request counts even when no helper has started.
    ZebAdSdk::record_analytics_event(kDirectAdCalling);
    if (AdCallingHelper::AdCallingHelper_ins) AdCallingHelper::AdCallingHelper_ins->ShowAd(order);
}

void AdCallingHelper::before_first_frame() {
    AdCallingHelper_ins = this;
}

void AdCallingHelper::every_frame() {
    ScreenVisit::current();
}

void AdCallingHelper::when_destroyed() {
    // A helper that started later may hold the pointer by now, and must keep it.
    if (AdCallingHelper_ins == this) AdCallingHelper_ins = nullptr;
}

void AdCallingHelper::ShowAd(const std::string& order) {
    engine::Debug::Log("*************ShowAd**************");
    start_routine(AdCalled(order));
}

// `order` is taken by value because the routine outlives the caller's string across the wait.
engine::Routine AdCallingHelper::AdCalled(std::string order) {
    engine::Debug::Log("*************AdCalled**************");
    const long visit = ScreenVisit::current();
    const std::optional<float> delay = parse_delay(ZebAdSdk::AdIDs::AdDelayValue);
    if (!delay) co_return;
    co_await engine::WaitForRealSeconds{*delay};
    // An ad for a screen the player has left would land on the next one, on top of the ad
    // that screen asks for itself.
    if (ScreenVisit::current() != visit) {
        engine::Debug::Log("AdCalled " + order + " dropped: its screen was left");
        co_return;
    }
    engine::Debug::Log("*************AdCalled wait over**************");
    ZebAdSdk::record_analytics_event(kDirectAdCalling);
    engine::Debug::Log("*************Load_Instertitial from Helper**************");
    // Looked up after the wait, since the controller may have gone meanwhile.
    AdsMainManagerController* controller = AdsMainManagerController::instance;
    if (!controller) co_return;
    if (order == "exit") controller->Load_Instertitial();
    if (order == "selection") controller->Load_Instertitial_Selection_Ad();
    if (order == "gp") controller->Load_Instertitial_GP_Ad();
}

void AdCallingHelper::HideBigBanner() {
    AdLayerSeams::note("HideBigBanner");
    AdmobScreenBanners& admob = AdNetworkRegistry::admob_screen();
    if (admob.has_big_banner_view()) admob.hide_Big_banner();
    // Cleared even without an AdMob view, because the flag also covers native panels.
    PanelActivate = false;
}
