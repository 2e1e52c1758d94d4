/*
 * Fills the cache with the full-screen images, one at a time, and keeps in usable_ which list
 * entries may be shown. Creation checks image 0 at once; the first frame starts a chain in which
 * fetch_step begins fetch for one entry, and fetch advances the index and calls fetch_step again.
 * The chain ends at the end of the list, which sets iteration_done_, or at a failed request, which
 * leaves it false.
 */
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

// When this is false nothing is checked or fetched, so is_firstAvailable stays false and no house
// ad is shown.
bool FuLLInster_ImageSaver::preloads() {
    return engine::Application::platform() == platform::RuntimePlatform::Android &&
           OrvexAds::isBackFilledEnabled && !OrvexAds::arlistfullinster.empty();
}

void FuLLInster_ImageSaver::when_created() {
    instance = this;
    FullScreenHouseAdSeam::store = this;
    usable_.assign(OrvexAds::arlistfullinster.size(), false);
    // usable_ must have its size before this call, because check_cached answers false for an index
    // outside it.
    if (preloads()) first_available_ = check_cached(0);
}

void FuLLInster_ImageSaver::when_destroyed() {
    // Cleared only if still pointing here, so destroying an old preloader does not unregister a
    // newer one.
    if (instance == this) instance = nullptr;
    if (FullScreenHouseAdSeam::store == this) FullScreenHouseAdSeam::store = nullptr;
}

void FuLLInster_ImageSaver::before_first_frame() {
    // The first image's flag stays as creation found it: once true it never turns false here.
    iteration_done_ = false;
    if (!preloads()) return;
    fetch_step();
}

bool FuLLInster_ImageSaver::check_cached(std::size_t index) {
    if (index >= usable_.size()) return false;
    // An entry already checked is not read and decoded again.
    if (usable_[index]) return true;
    const auto package = OrvexAds::GetProductName(OrvexAds::arlistfullinster[index]);
    const auto cache_file = CrossPromoCache::fullinster_path(package.value_or(""));
    platform::Files& files = CrossPromoCache::files();
    if (!cache_file || !files.exists(*cache_file)) return false;
    std::string error;
    if (CrossPromoPicture::decode(files.read(*cache_file).value_or(""), &error)) {
        usable_[index] = true;
        return true;
    }
    engine::Debug::Log("cached full-screen image is no picture, removed to be fetched again: " +
                       *cache_file + ": " + error);
    files.remove(*cache_file);
    return false;
}

// For usable_ = {true, false, true} the result is {0, 2}.
std::vector<std::size_t> FuLLInster_ImageSaver::usable_images() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < usable_.size(); ++i)
        if (usable_[i]) out.push_back(i);
    return out;
}

// Does not move iterateicon back, so an entry the chain has already passed is not fetched again by
// it.
void FuLLInster_ImageSaver::drop_broken(std::size_t index) {
    if (index >= usable_.size()) return;
    usable_[index] = false;
    if (index == 0) first_available_ = false;
    const auto package = OrvexAds::GetProductName(OrvexAds::arlistfullinster[index]);
    if (const auto cache_file = CrossPromoCache::fullinster_path(package.value_or("")))
        CrossPromoCache::files().remove(*cache_file);
}

void FuLLInster_ImageSaver::fetch_step() {
    // Follows a list that changed size since creation; new entries start as not usable.
    usable_.resize(OrvexAds::arlistfullinster.size(), false);
    if (iterateicon >= static_cast<int>(OrvexAds::arlistfullinster.size())) {
        iteration_done_ = true;
        return;
    }
    url = OrvexAds::arlistfullinster[iterateicon];
    tempaddpackage = OrvexAds::GetProductName(url).value_or("");
    start_routine(fetch());
}

engine::Routine FuLLInster_ImageSaver::fetch() {
    // Taken before the wait, so the result is recorded for the entry this routine was started for.
    const auto index = static_cast<std::size_t>(iterateicon);
    const auto cache_file = CrossPromoCache::fullinster_path(tempaddpackage);
    platform::Files& files = CrossPromoCache::files();
    if (!cache_file) {
        engine::Debug::Log("full-screen image address names no cache file, skipped: " +
                           ZebAdSdk::ConfigAddress::shown(url));
    } else if (!check_cached(index)) {
        auto www = ZebAdSdk::ConfigAddress::get(url, platform::WebContent::Picture);
        if (www) co_await engine::WaitForRequest{www};
        std::string error;
        if (!www) {
            // Refused and logged by the address rule; skipped like a picture that does not
            // decode.
        } else if (!www->error.empty()) {
            // Ends the chain without advancing: iteration_done_ stays false, and the house ad
            // keeps to image 0 instead of a random pick.
            engine::Debug::Log("Internet not connected-- couldnot find icon");
            co_return;
        } else if (!CrossPromoPicture::decode(www->body, &error)) {
            engine::Debug::Log("full-screen image not cached, " +
                               ZebAdSdk::ConfigAddress::shown(url) + ": " + error);
        } else if (!files.write(*cache_file, www->body)) {
            engine::Debug::Log("full-screen image not cached, cannot write " + *cache_file);
        } else {
            usable_[index] = true;
        }
    }
    // Makes image 0 available when it was downloaded in this run rather than found at creation.
    if (index == 0 && usable_[0]) first_available_ = true;
    // Reached for skipped and refused images too, so one bad entry does not hold up the rest. With
    // three entries, the step after index 2 finds iterateicon at 3 and finishes.
    ++iterateicon;
    fetch_step();
}
