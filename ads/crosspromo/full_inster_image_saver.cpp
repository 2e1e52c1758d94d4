#include "ads/crosspromo/full_inster_image_saver.h"

#include "ads/crosspromo/cross_promo_cache.h"
#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/sdk/config_address.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/files.h"
#include "platform/web_transport.h"

using ZebAdSdk::OrvexAds;

void FuLLInster_ImageSaver::when_created() {
    instance = this;
    FullScreenHouseAdSeam::store = this;
}

void FuLLInster_ImageSaver::when_destroyed() {
    if (instance == this) instance = nullptr;
    if (FullScreenHouseAdSeam::store == this) FullScreenHouseAdSeam::store = nullptr;
}

void FuLLInster_ImageSaver::before_first_frame() {
    first_available_ = false;
    iteration_done_ = false;
    if (engine::Application::platform() != platform::RuntimePlatform::Android) return;
    if (!OrvexAds::isBackFilledEnabled || OrvexAds::arlistfullinster.empty()) return;
    fetch_step();
}

void FuLLInster_ImageSaver::fetch_step() {
    if (iterateicon >= static_cast<int>(OrvexAds::arlistfullinster.size())) {
        iteration_done_ = true;
        return;
    }
    url = OrvexAds::arlistfullinster[iterateicon];
    tempaddpackage = OrvexAds::GetProductName(url).value_or("");
    start_routine(fetch());
}

engine::Routine FuLLInster_ImageSaver::fetch() {
    const auto cache_file = CrossPromoCache::fullinster_path(tempaddpackage);
    platform::Files& files = CrossPromoCache::files();
    if (!cache_file) {
        engine::Debug::Log("full-screen image address names no cache file, skipped: " +
                           ZebAdSdk::ConfigAddress::shown(url));
    } else if (!files.exists(*cache_file)) {
        auto www = ZebAdSdk::ConfigAddress::get(url, platform::WebContent::Picture);
        if (www) co_await engine::WaitForRequest{www};
        std::string error;
        if (!www) {
            // Refused and logged by the address rule; skipped like a picture that does not
            // decode.
        } else if (!www->error.empty()) {
            engine::Debug::Log("Internet not connected-- couldnot find icon");
            co_return;
        } else if (!CrossPromoPicture::decode(www->body, &error)) {
            engine::Debug::Log("full-screen image not cached, " +
                               ZebAdSdk::ConfigAddress::shown(url) + ": " + error);
        } else if (!files.write(*cache_file, www->body)) {
            engine::Debug::Log("full-screen image not cached, cannot write " + *cache_file);
        }
    }
    if (iterateicon == 0 && cache_file && files.exists(*cache_file)) first_available_ = true;
    ++iterateicon;
    fetch_step();
}
