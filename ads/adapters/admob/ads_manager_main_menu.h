#pragma once
// The AdMob adapter: every AdMob ad object of the app (one interstitial, the
// rewarded video, the standard, smart and medium-rectangle banners), a loaded
// flag for each that the mediation controller reads before it asks for a
// show, and the next interstitial requested by itself after one is shown.
// `OrvexAds::AdmobFill` switches all of it: while it is false nothing is
// requested, shown or hidden.
//
// One component on the keep-alive ad manager object. It is the registry's
// "admob" entry and the screens' AdMob side. The ad objects live with it; a
// run without an AdMob client library has an adapter that asks for nothing.
#include <memory>
#include <string>

#include "ads/adapters/admob/admob_screen_side.h"
#include "ads/adapters/network_adapter.h"
#include "ads/sdk/admob_banner_seam.h"
#include "platform/ads/admob_client.h"
#include "platform/engine/run_state.h"

class AdsManagerMainMenu : public adapters::NetworkAdapter,
                           public AdmobScreenSide,
                           public ZebAdSdk::SmartBannerHider {
  public:
    static inline AdsManagerMainMenu* instance = nullptr;
    /// The big banner is meant to be on screen (the screens read it through AdmobScreenSide).
    static inline bool IsBigBannerShowing = false;

    // ---------------------------------------------------------------- ad objects
    std::unique_ptr<platform::ads::AdmobBannerView> bannerView;      ///< smart banner
    std::unique_ptr<platform::ads::AdmobBannerView> nml_bannerView;  ///< standard banner
    std::unique_ptr<platform::ads::AdmobBannerView> big_bannerView;  ///< medium rectangle
    std::unique_ptr<platform::ads::AdmobInterstitial> InterstitialView;
    /// The library's one rewarded-video object, once fetched; borrowed.
    platform::ads::AdmobRewardedVideo* rewardBasedVideo = nullptr;

    // ---------------------------------------------------------------- flags
    bool checksmartbanner = false;
    bool checknormalbanner = false;
    bool checkbigbanner = false;
    /// The standard banner was asked to show and has not been hidden since.
    bool is_admobban_show = false;
    /// An interstitial has loaded and not been opened.
    bool check_interestitialAdmob = false;
    /// A rewarded video has loaded and not been shown.
    bool check_VideoAdmob = false;
    /// The interstitial identifier: custom (check1 clear), high (check2 clear), plain.
    bool check1 = false;
    bool check2 = false;

    AdsManagerMainMenu() : NetworkAdapter("admob") {}
    std::string type_name() const override { return "AdsManagerMainMenu"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    // ---------------------------------------------------------------- interstitial
    /// Loads an interstitial at the identifier `check1` and `check2` choose,
    /// unless one is loaded.
    void Request_AdmobInterestitial(AdPlacement placement = {});
    /// Sets both chain flags, then requests.
    void request_interestitial();
    /// Shows the loaded interstitial and at once requests the next.
    void show_interestitial(AdPlacement placement = {});

    // ---------------------------------------------------------------- rewarded video
    /// Loads the rewarded video unless one is loaded.
    void request_rewardvideo(AdPlacement placement = {});
    /// Shows the rewarded video when the library has it loaded.
    void showrewardvideo(AdPlacement placement = {});
    /// The library's own answer whether the rewarded video is loaded.
    bool getisrewardvideoavailable() const;

    // ---------------------------------------------------------------- banners
    void request_normal_banner(AdPlacement placement = {});
    void show_normal_banner(AdPlacement placement = {});
    void hide_normal_banner();
    void request_smart_banner() override;
    void showsmartbanner();
    void hidebanner() override;
    void request_Big_banner() override;
    void show_Big_banner() override;
    void hide_Big_banner() override;
    bool has_big_banner_view() const override { return big_bannerView != nullptr; }
    void clear_IsBigBannerShowing() override { IsBigBannerShowing = false; }

    // ---------------------------------------------------------------- as the mediation sees it
    bool interstitial_ready() const override { return check_interestitialAdmob; }
    void show_interstitial(AdPlacement placement) override { show_interestitial(placement); }
    void load_interstitial(AdPlacement placement) override;
    const char* interstitial_preload_call() const override { return "Admob.request_interestitial"; }
    /// The flag says a video loaded; the library says whether it still holds one.
    bool rewarded_ready() const override { return check_VideoAdmob && getisrewardvideoavailable(); }
    void show_rewarded(AdPlacement placement) override { showrewardvideo(placement); }
    void load_rewarded(AdPlacement placement) override { request_rewardvideo(placement); }
    bool banner_shown() const override { return is_admobban_show; }
    void show_banner(AdPlacement placement) override { show_normal_banner(placement); }
    void load_banner(AdPlacement placement) override { request_normal_banner(placement); }
    void hide_banner() override;

  private:
    enum class BannerKind { Smart, Standard, Big };
    platform::ads::AdmobClient* client() const { return client_as<platform::ads::AdmobClient>(); }
    /// A fresh view of `kind` at its place from AdsUtils, loading; false when
    /// the place is not one that banner knows.
    bool create_banner(BannerKind kind, AdPlacement placement);
    platform::ads::AdListener interstitial_listener();
    platform::ads::AdListener banner_listener(BannerKind kind);
    platform::ads::AdListener rewarded_listener();

    AdPlacement inter_placement_;  ///< the placement the current interstitial chain serves
    adapters::AdObjectEvents inter_events_, smart_events_, normal_events_, big_events_,
        video_events_;

    static inline engine::RunStateReset reset_{[] {
        instance = nullptr;
        IsBigBannerShowing = false;
    }};
};
