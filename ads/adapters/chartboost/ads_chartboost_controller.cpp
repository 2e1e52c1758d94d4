#include "ads/adapters/chartboost/ads_chartboost_controller.h"

#include "ads/sdk/ad_ids.h"

using platform::ads::ChartboostClient;
using ZebAdSdk::AdIDs;

namespace {

constexpr const char* kLocation = ChartboostClient::kDefaultLocation;

}  // namespace

void AdsChartboostController::when_created() {
    instance = this;
    NetworkAdapter::when_created();
    if (ChartboostClient* c = client())
        c->create(AdIDs::ChartAppID.value_or(""), AdIDs::ChartSignID.value_or(""));
}

void AdsChartboostController::before_first_frame() {
    if (ChartboostClient* c = client()) {
        c->set_auto_cache_ads(true);
        completed_key_ = c->subscribe_rewarded_video_completed(
            events.lasting_handler([this](const std::string& location, int reward) {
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
    NetworkAdapter::when_destroyed();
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
    c->cache_interstitial(kLocation, request(placement));
}

void AdsChartboostController::cacherewardedvideo(AdPlacement placement) {
    ChartboostClient* c = client();
    if (c && !c->has_rewarded_video(kLocation))
        c->cache_rewarded_video(kLocation, request(placement));
}

void AdsChartboostController::showinstertitial(AdPlacement placement) {
    log("show chartboost interestitial");
    ChartboostClient* c = client();
    if (c && c->has_interstitial(kLocation)) c->show_interstitial(kLocation, request(placement));
}

void AdsChartboostController::showrewardedvideo(AdPlacement placement) {
    show_rewarded_if(is_Chartboost_VideoAvailable(),
                     [&] { client()->show_rewarded_video(kLocation, request(placement)); });
}

void AdsChartboostController::didCompleteRewardedVideo(const std::string&, int) {
    pay_reward();
}
