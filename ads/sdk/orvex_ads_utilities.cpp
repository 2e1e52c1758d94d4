/*
 * Works out which package an address names, whether that app is installed and which stored package
 * to offer, and passes video rewards on. The record reader chains the first two: GetProductName()
 * yields the name that isapppresent() checks. The unique id and the StartApp identifier are kept
 * in engine::Prefs.
 */
#include "ads/sdk/orvex_ads.h"

#include <ctime>
#include <exception>
#include <random>

#include "ads/sdk/ad_ids.h"
#include "ads/sdk/unique_id.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "platform/engine/runtime.h"

namespace ZebAdSdk {

std::optional<std::string> OrvexAds::GetProductName(const std::string& getstringname) {
    const std::size_t slash = getstringname.rfind('/');
    if (slash == std::string::npos || getstringname.find('.') == std::string::npos)
        return std::nullopt;
    const std::string last = getstringname.substr(slash + 1);
    // A last segment without an extension, or with nothing before it, names no app.
    const std::size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    // For "icons/com.game.png" the last segment is "com.game.png" with its last dot at 8, which
    // leaves "com.game".
    return last.substr(0, dot);
}

bool OrvexAds::isapppresent(const std::string& appname) {
    if (engine::Application::platform() != platform::RuntimePlatform::Android) return false;
    // The package manager answers an unknown package with an error; any error means "not
    // installed".
    try {
        return engine::Application::is_installed(appname);
    } catch (const std::exception&) {
        return false;
    }
}

std::string OrvexAds::getaddsurlpackage() {
    std::uniform_int_distribution<int> slot(0, 8);
    return arrpackages[slot(UtilsZebSdk::random())];
}

std::string OrvexAds::getUniqueID() {
    constexpr const char* kKey = "getUniqueIDs";
    // The id is made on the first call and stored; later calls return the stored text, so it does
    // not change with the clock or time zone.
    if (engine::Prefs::get_string(kKey, "").empty()) {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        engine::Prefs::set_string(kKey, unique_id_text(now, std::chrono::seconds(local.tm_gmtoff)));
    }
    return engine::Prefs::get_string(kKey, "");
}

void OrvexAds::InitializeAllAdNetworks() {
    engine::Prefs::set_string("StartAppID", AdIDs::StartAppID.value_or(""));
}

void OrvexAds::VideoAdRewardedEvent(int /*amount*/) {
    // callbackObj is null after reset(), so a reward arriving before one is set is logged and
    // dropped.
    if (!callbackObj) {
        UtilsZebSdk::Log("CallbackObj is Null..User will not be rewarded.");
        return;
    }
    callbackObj->incentivizeUsers();
    UtilsZebSdk::Log("The Video was successfully shown. User shall be rewarded.");
}

}  // namespace ZebAdSdk
