#include "ads/adapters/chartboost/ads_chartboost_controller.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/controller_steps.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/ad_request_now.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

using platform::ads::ChartboostClient;
using ZebAdSdk::AdIDs;

namespace {

constexpr const char* kLocation = ChartboostClient::kDefaultLocation;

using mediation_steps::log;

}  // namespace

ChartboostClient* AdsChartboostController::client() const {
    return services().ads.chartboost;
}

void AdsChartboostController::when_created() {
    instance = this;
    keep_alive(object());
    AdNetworkRegistry::add("chartboost", *this);
    if (ChartboostClient* c = client()) {
        c->set_consent(adapters::stored_consent());
        c->create(AdIDs::ChartAppID.value_or(""), AdIDs::ChartSignID.value_or(""));
    }
}

void AdsChartboostController::before_first_frame() {
    if (ChartboostClient* c = client()) {
        c->set_auto_cache_ads(true);
        completed_key_ = c->subscribe_rewarded_video_completed(
            events_.lasting_handler([this](const std::string& location, int reward) {
                didCompleteRewardedVideo(location, reward);
            }));
    }
    cacherewardedvideo();
    casheinstertital();
}

void AdsChartboostController::when_hidden() {
    if (ChartboostClient* c = client(); c && completed_key_) {
        c->unsubscribe_rewarded_video_completed(completed_key_);
        completed_key_ = 0;
    }
}

void AdsChartboostController::when_destroyed() {
    AdNetworkRegistry::remove("chartboost", *this);
    if (instance == this) instance = nullptr;
}

bool AdsChartboostController::is_Chartboost_interestAvailable() const {
    const ChartboostClient* c = client();
    return c && c->has_interstitial(kLocation);
}

bool AdsChartboostController::is_Chartboost_VideoAvailable() const {
    const ChartboostClient* c = client();
    return c && c->has_rewarded_video(kLocation);
}

void AdsChartboostController::casheinstertital(AdPlacement placement) {
    log(" cache chartboost Called");
    ChartboostClient* c = client();
    if (!c) return;
    if (c->has_interstitial(kLocation)) {
        log(" NO CACHE");
        return;
    }
    log(std::string(" cache chartboost interstitial at ") + kLocation);
    c->cache_interstitial(kLocation, adapters::request_now(placement));
}

void AdsChartboostController::cacherewardedvideo(AdPlacement placement) {
    ChartboostClient* c = client();
    if (c && !c->has_rewarded_video(kLocation))
        c->cache_rewarded_video(kLocation, adapters::request_now(placement));
}

void AdsChartboostController::showinstertitial(AdPlacement placement) {
    log("show chartboost interestitial");
    ChartboostClient* c = client();
    if (c && c->has_interstitial(kLocation))
        c->show_interstitial(kLocation, adapters::request_now(placement));
}

void AdsChartboostController::showrewardedvideo(AdPlacement placement) {
    ChartboostClient* c = client();
    if (!c || !c->has_rewarded_video(kLocation)) return;
    reward_armed_ = true;
    c->show_rewarded_video(kLocation, adapters::request_now(placement));
}

void AdsChartboostController::didCompleteRewardedVideo(const std::string&, int) {
    // One reward per show, however often the library repeats the event.
    if (!reward_armed_) return;
    reward_armed_ = false;
    if (AdsMainManagerController::instance) AdsMainManagerController::instance->give_Reward();
}
