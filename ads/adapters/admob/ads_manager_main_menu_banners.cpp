// The AdMob adapter's three banners: the standard one of the mediated banner,
// the smart one of the gameplay screen and the medium rectangle of the panels.
#include <optional>

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/ads_utils.h"
#include "ads/mediation/native_panel_seam.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"

using platform::ads::AdmobAdPosition;
using platform::ads::AdmobAdSize;
using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

namespace {

// Null while no controller exists, so each caller tests the result before using it.
AdsMainManagerController* controller() {
    return AdsMainManagerController::instance;
}

// Clears the mediated banners out of the way of the medium rectangle, both when that one loads and
// when it is shown. Without a controller it does nothing.
void hide_mediated_banners_twice() {
    if (AdsMainManagerController* c = controller()) {
        c->hide_Banner();
        c->hide_Banner();
    }
}

// The match is exact and lower case. Any other text gives nothing, and create_banner then leaves
// that banner without a view.
std::optional<AdmobAdPosition> edge_of(const std::string& place) {
    if (place == "bottom") return AdmobAdPosition::Bottom;
    if (place == "top") return AdmobAdPosition::Top;
    return std::nullopt;
}

// Both corners are at the top of the screen: "left" means top left, "right" top right.
std::optional<AdmobAdPosition> corner_of(const std::string& place) {
    if (place == "left") return AdmobAdPosition::TopLeft;
    if (place == "right") return AdmobAdPosition::TopRight;
    return std::nullopt;
}

}  // namespace

// The one place where banner views are made. It picks the members and settings of the kind,
// discards the old view, then builds, wires and loads a new one. The callers ask for it only while
// the kind's loaded flag is clear, so a request made during a pending load drops that load and
// starts over.
bool AdsManagerMainMenu::create_banner(BannerKind kind, AdPlacement placement) {
    platform::ads::AdmobClient* c = client();
    if (!c) return false;
    struct Shape {
        // References, so that destroying or replacing the view through the Shape changes the
        // adapter's own member.
        std::unique_ptr<platform::ads::AdmobBannerView>& view;
        adapters::AdObjectEvents& events;
        const AdIDs::Text& id;
        AdmobAdSize size;
        std::optional<AdmobAdPosition> position;
    };
    // For example, Big with BigBannerPos "right" yields big_bannerView, the medium rectangle size
    // and the TopRight position. The standard and smart banners share BannerPos and so the same
    // edge.
    Shape s = kind == BannerKind::Smart
                  ? Shape{bannerView, smart_events_, AdIDs::AdmobBannerID, AdmobAdSize::SmartBanner,
                          edge_of(AdsUtils::BannerPos)}
              : kind == BannerKind::Standard
                  ? Shape{nml_bannerView, normal_events_, AdIDs::AdmobNormalBannerID,
                          AdmobAdSize::Banner, edge_of(AdsUtils::BannerPos)}
                  : Shape{big_bannerView, big_events_, AdIDs::AdmobBigBannerID,
                          AdmobAdSize::MediumRectangle, corner_of(AdsUtils::BigBannerPos)};
    // The old view goes before the position is checked, so an unknown place ends with no view at
    // all, not with the previous one.
    if (s.view) {
        s.view->destroy();
        s.view.reset();
    }
    s.events.next();
    if (!s.position) return false;
    s.view = c->create_banner_view(s.id.value_or(""), s.size, *s.position);
    // Attached before load so that the result finds its handlers.
    s.view->set_listener(banner_listener(kind));
    s.view->load(request(placement));
    return true;
}

// Builds the handlers for one kind. Standard and big track their loaded flag through loaded_flag
// and add their own reaction; the smart banner sets its flag itself on load and leaves it
// unchanged on failure.
platform::ads::AdListener AdsManagerMainMenu::banner_listener(BannerKind kind) {
    platform::ads::AdListener l;
    if (kind == BannerKind::Standard) {
        auto& ev = normal_events_;
        l = loaded_flag(
            ev, checknormalbanner,
            [this] {
                // The controller keeps its own copy of whether AdMob has a banner, so load and
                // failure both have to report to it.
                if (AdsMainManagerController* c = controller()) c->is_admobbaner = true;
                // A loaded view shows itself; it stays only when it was asked for.
                if (!is_admobban_show) hide_normal_banner();
                log("HandleAdLoaded event received.");
            },
            [this](const std::string& message) {
                if (AdsMainManagerController* c = controller()) c->is_admobbaner = false;
                // Also clears is_admobban_show, so banner_shown() tells the mediation that AdMob
                // no longer holds the banner place.
                hide_normal_banner();
                log("HandleFailedToReceiveAd event received with message: " + message);
            });
        l.closed = ev.handler([] { log("HandleAdClosed event received"); });
        l.left_application = ev.handler([] { log("HandleAdLeftApplication event received"); });
    } else if (kind == BannerKind::Smart) {
        auto& ev = smart_events_;
        l.loaded = ev.handler([this] {
            checksmartbanner = true;
            log("HandleAdLoaded event received.");
        });
        l.failed = ev.handler([](const std::string& message) {
            log("HandleFailedToReceiveAd event received with message: " + message);
        });
        l.closed = ev.handler([] { log("HandleAdClosed event received"); });
        l.left_application = ev.handler([] { log("HandleAdLeftApplication event received"); });
    } else {
        auto& ev = big_events_;
        l = loaded_flag(
            ev, checkbigbanner,
            [] {
                // The view appears as soon as it has loaded, so the flag is raised and the
                // mediated banners are hidden here, without waiting for show_Big_banner.
                IsBigBannerShowing = true;
                hide_mediated_banners_twice();
                log("BigHandleAdLoaded event received.");
            },
            [this](const std::string& message) {
                // The AdMob failure is recorded first, then the panel's fallback is chosen: the
                // gif if Facebook has failed as well, otherwise the native ad, which is handed
                // this adapter.
                NativePanelSeam::set_admobFail();
                if (NativePanelSeam::fbFail())
                    NativePanelSeam::showGif();
                else
                    NativePanelSeam::ReadyToNative(*this);
                log("BigHandleFailedToReceiveAd event received with message: " + message);
            });
        l.closed = ev.handler([] { log("BigHandleAdClosed event received"); });
        l.left_application = ev.handler([] { log("BigHandleAdLeftApplication event received"); });
    }
    return l;
}

// ---------------------------------------------------------------- standard banner

void AdsManagerMainMenu::request_normal_banner(AdPlacement placement) {
    if (!OrvexAds::AdmobFill) return;
    // A request for a banner that has already loaded shows it, so the mediation's load_banner can
    // put a banner on screen.
    if (checknormalbanner) {
        show_normal_banner(placement);
        return;
    }
    log("request to normal banner");
    create_banner(BannerKind::Standard, placement);
}

void AdsManagerMainMenu::show_normal_banner(AdPlacement placement) {
    // A show that comes before the banner has loaded is not remembered: is_admobban_show stays
    // clear, and the load handler then hides the view when it arrives.
    if (!OrvexAds::AdmobFill || !checknormalbanner || !nml_bannerView) return;
    is_admobban_show = true;
    nml_bannerView->show(request(placement));
}

// The wish to show is withdrawn even when there is no view. The loaded flag is kept, so the same
// view can be shown again without a new load.
void AdsManagerMainMenu::hide_normal_banner() {
    if (!OrvexAds::AdmobFill) return;
    is_admobban_show = false;
    if (nml_bannerView) nml_bannerView->hide();
}

// The mediation's hide covers the standard and the smart banner; the medium rectangle has its own
// call, hide_Big_banner.
void AdsManagerMainMenu::hide_banner() {
    hide_normal_banner();
    hidebanner();
}

// ---------------------------------------------------------------- smart banner

void AdsManagerMainMenu::request_smart_banner() {
    if (!OrvexAds::AdmobFill) return;
    // As with the standard banner, the first request loads and a later one shows what has loaded.
    if (checksmartbanner) {
        showsmartbanner();
        return;
    }
    log("request to smart banner");
    create_banner(BannerKind::Smart, {});
}

void AdsManagerMainMenu::showsmartbanner() {
    if (OrvexAds::AdmobFill && checksmartbanner && bannerView) bannerView->show(request());
}

// checksmartbanner stays set, so the next request_smart_banner shows this view again instead of
// building another.
void AdsManagerMainMenu::hidebanner() {
    if (OrvexAds::AdmobFill && bannerView) bannerView->hide();
}

// ---------------------------------------------------------------- big banner

void AdsManagerMainMenu::request_Big_banner() {
    if (!OrvexAds::AdmobFill) return;
    if (checkbigbanner) {
        show_Big_banner();
        return;
    }
    log("request to big banner");
    create_banner(BannerKind::Big, {});
}

void AdsManagerMainMenu::show_Big_banner() {
    // Set ahead of the guards because the flag records that the big banner is wanted, even when no
    // view is ready to be shown.
    IsBigBannerShowing = true;
    if (!OrvexAds::AdmobFill || !checkbigbanner || !big_bannerView) return;
    hide_mediated_banners_twice();
    big_bannerView->show(request());
}

// Hides the view but leaves IsBigBannerShowing as it is; clear_IsBigBannerShowing is the separate
// call that lowers it.
void AdsManagerMainMenu::hide_Big_banner() {
    if (!OrvexAds::AdmobFill) return;
    log("hide big banner");
    if (big_bannerView) big_bannerView->hide();
}
