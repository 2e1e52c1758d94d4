/*
 * Backs the buttons of a test scene. Several handlers fetch a value from the SDK or the engine and
 * put it in the screen's label through show(); the package and publisher buttons also open a store
 * page. Those links go through store_page_url, which escapes the id.
 */
#include "ads/sdk/ads_start.h"

#include <cstdio>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/admob_banner_seam.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/analytics_clients.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"
#include "platform/services.h"

namespace ZebAdSdk {
namespace {
std::string store_host() {
    return engine::current_services().settings.store_web_host;
}
}  // namespace

std::string store_page_url(const std::string& host, const std::string& path,
                           const std::string& id) {
    std::string encoded;
    for (unsigned char c : id) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            // Room for a percent sign, two hex digits and the terminating zero. c is unsigned, so
            // a byte above 0x7f still gives two digits; a space becomes "%20".
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return "https://" + host + path + "?id=" + encoded;
}

void AdsStart::when_created() {
    if (onetime) onetime = false;
}

void AdsStart::before_first_frame() {
    if (engine::FacebookSdk::is_initialized()) engine::FacebookSdk::log_app_event("Level-1", 1.0f);
    engine::UsageAnalyticsSdk::log_event("Level Fail");
    AdmobBannerSeam::hidebanner();
    show(AGameUtils::PRODUCT_NAME);
}

void AdsStart::printpackages() {
    const std::string s = OrvexAds::getaddsurlpackage();
    engine::Debug::Log("print" + s);
    show(s);
    engine::Application::open_url(
        store_page_url(store_host(), "/store/apps/details", GetProductName(s)));
}

// Keeps what lies between the last slash and the last dot after it: "a/com.game.apk" gives
// "com.game". "a.b/c" passes the first test, but its last segment has no dot, so it is returned
// whole after the log line.
std::string AdsStart::GetProductName(const std::string& getstringname) {
    const std::size_t slash = getstringname.rfind('/');
    if (slash == std::string::npos || getstringname.find('.') == std::string::npos)
        return getstringname;
    const std::string last = getstringname.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    // One past the dot: for "com.game.apk" the log shows 9 and 12, and without a dot it shows 0.
    const std::size_t after_dot = dot == std::string::npos ? 0 : dot + 1;
    engine::Debug::Log("lastpart-" + std::to_string(after_dot) + "getstringlenth" +
                       std::to_string(last.size()));
    if (dot == std::string::npos) return getstringname;
    return last.substr(0, dot);
}

void AdsStart::get_bundleindetifier() {
    show(engine::Application::identifier());
}

void AdsStart::get_domainname() {
    show(AGameUtils::MORE_APPS_DN);
    engine::Application::open_url(
        store_page_url(store_host(), "/store/apps/developer", AGameUtils::MORE_APPS_DN));
}

void AdsStart::get_siteurl() {
    show(OrvexAds::UR);
}

void AdsStart::showmovie() {
    engine::Application::play_fullscreen_movie("loading.mp4");
}

void AdsStart::levelload() {
    engine::SceneManager::load(engine::SceneManager::active_index() + 1);
}

// Without a label the text is dropped and the calling handler carries on.
void AdsStart::show(const std::string& text) {
    if (maintext) maintext->text = text;
}

}  // namespace ZebAdSdk
