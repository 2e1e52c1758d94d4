#pragma once
// How the mediation controller reaches the ad networks without knowing any
// adapter.
//
// Contract:
// - Each network is one AdNetworkEntry, registered under its token ("admob",
//   "fb", "unityad", "chartboost", "ironsource", "applovin", "startapp") by
//   the object that speaks for it (its adapter, or a thin forwarder over the
//   client library where the controller talks to the client itself) when
//   that object is created, and removed when it is destroyed. A later add
//   under the same token replaces the earlier entry; a remove by an entry
//   that is no longer the registered one changes nothing.
// - A token with no entry (not registered yet, unknown, or spelled with a
//   space) answers through a shared empty entry: nothing ready, nothing
//   shown, no load started. Every default member below means just that, so an
//   adapter overrides only what its network does.
// - Readiness is always asked before a show; a load only starts an
//   asynchronous request and returns at once. A show may still be asked
//   without readiness (one rewarded cascade does so for AdMob): the network
//   shows only what its client library reports loaded.
// - `placement` is the mp_id (0 selection ... 8 splash) a request is made
//   for, handed on to the client library for the event log; empty where no
//   placement asks (the bring-up's pre-loads).
// - Everything runs on the main thread; nothing here is locked. The
//   registry holds plain pointers: an entry must unregister before it dies.
// - The two screen-side slots below serve the placement hooks and the
//   screens, which ask the AdMob and Audience Network adapters for a few
//   things outside mediation; empty slots do nothing.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/run_state.h"

/// The placement number a request is made for, when a placement asks.
using AdPlacement = std::optional<int>;

/// One ad network as the mediation controller sees it.
class AdNetworkEntry {
  public:
    virtual ~AdNetworkEntry() = default;

    // ---------------------------------------------------------------- interstitial
    /// An interstitial is loaded and can be shown now.
    virtual bool interstitial_ready() const { return false; }
    /// Shows the loaded interstitial.
    virtual void show_interstitial(AdPlacement /*placement*/) {}
    /// The network's "load when not ready" step, flags included (AdMob sets its
    /// identifier chain flags, Audience Network clears them); the bring-up's
    /// pre-load is the same step. Unity Ads loads by itself and keeps the default.
    virtual void load_interstitial(AdPlacement /*placement*/) {}
    /// The call the bring-up's interstitial pre-load of this network notes
    /// ("Admob.request_interestitial"); null when the bring-up pre-loads
    /// nothing of it (Unity Ads loads by itself).
    virtual const char* interstitial_preload_call() const { return nullptr; }

    // ---------------------------------------------------------------- rewarded video
    /// A rewarded video is loaded and can be shown now (StartApp: its
    /// `is_videoAvailble`; Unity Ads: `is_unityrewardvideo_Available`).
    virtual bool rewarded_ready() const { return false; }
    /// Shows the rewarded video (Unity Ads starts its wait-for-ad routine).
    /// Whoever shows it calls the controller's `give_Reward` once when the
    /// video has earned its reward, and never for one skipped or failed.
    virtual void show_rewarded(AdPlacement /*placement*/) {}
    /// Starts loading a rewarded video, flags included (StartApp:
    /// `request_rewardvideoad`, which shows the video itself once it arrives);
    /// networks without a load step (Unity Ads, ironSource) keep the default.
    virtual void load_rewarded(AdPlacement /*placement*/) {}

    // ---------------------------------------------------------------- banner
    /// The network's banner is meant to be on screen now (AppLovin's
    /// `bannershow`, AdMob's `is_admobban_show`, Audience Network's
    /// `is_fb_bannershow`). Whether one has loaded is the controller's flag,
    /// set by the adapter's load events.
    virtual bool banner_shown() const { return false; }
    /// Shows the loaded banner (AdMob: its standard banner).
    virtual void show_banner(AdPlacement /*placement*/) {}
    /// Requests a banner (AdMob: `request_normal_banner`).
    virtual void load_banner(AdPlacement /*placement*/) {}
    /// Takes the banner off the screen the network's way: AdMob hides its
    /// standard and smart banners, AppLovin hides its banner, Audience Network
    /// destroys its banner and at once loads a new one.
    virtual void hide_banner() {}

    // ---------------------------------------------------------------- splash
    /// StartApp only: shows its splash ad, no readiness asked.
    virtual void show_splash(AdPlacement /*placement*/) {}
};

/// What the screens and hooks ask of the AdMob adapter outside mediation.
class AdmobScreenBanners {
  public:
    virtual ~AdmobScreenBanners() = default;
    /// Shows the loaded smart banner or loads a new one (`request_smart_banner`).
    virtual void request_smart_banner() {}
    /// Hides the smart banner (`hidebanner`).
    virtual void hidebanner() {}
    /// Loads the medium-rectangle banner at the place AdsUtils gives the
    /// current panel kind (`request_Big_banner`).
    virtual void request_Big_banner() {}
    /// A medium-rectangle banner view exists.
    virtual bool has_big_banner_view() const { return false; }
    /// Hides the medium-rectangle banner (`hide_Big_banner`).
    virtual void hide_Big_banner() {}
    /// Clears `IsBigBannerShowing`.
    virtual void clear_IsBigBannerShowing() {}
    /// `IsBigBannerShowing`: the big banner is meant to be on screen.
    virtual bool IsBigBannerShowing() const { return false; }
    /// Shows the medium-rectangle banner again (`show_Big_banner`).
    virtual void show_Big_banner() {}
};

/// What the hooks ask of the Audience Network interstitial adapter outside mediation.
class AudienceNetworkInterstitialIds {
  public:
    virtual ~AudienceNetworkInterstitialIds() = default;
    /// Sets `fb_idSelector`: 0 the menu identifiers, 2 the gameplay-panel ones.
    virtual void set_fb_idSelector(int /*selector*/) {}
};

/// The networks by token, class-wide for the run.
class AdNetworkRegistry {
  public:
    /// Registers `entry` under `token`, replacing an earlier entry of that token.
    static void add(std::string token, AdNetworkEntry& entry);
    /// Removes `entry` if it is the one registered under `token`.
    static void remove(std::string_view token, const AdNetworkEntry& entry);
    /// The entry of `token`, compared exactly; the empty entry when there is none.
    static AdNetworkEntry& entry(std::string_view token);
    /// An entry is registered under `token`.
    static bool has(std::string_view token);

    /// The AdMob adapter's screen side; null clears the slot.
    static void set_admob_screen(AdmobScreenBanners* side) { admob_screen_ = side; }
    /// Clears the slot if `side` is the one in it.
    static void clear_admob_screen(const AdmobScreenBanners* side);
    static AdmobScreenBanners& admob_screen();

    /// The Audience Network interstitial adapter's identifier selector; null clears the slot.
    static void set_fb_interstitial_ids(AudienceNetworkInterstitialIds* ids) { fb_ids_ = ids; }
    /// Clears the slot if `ids` is the one in it.
    static void clear_fb_interstitial_ids(const AudienceNetworkInterstitialIds* ids);
    static AudienceNetworkInterstitialIds& fb_interstitial_ids();

  private:
    static inline std::vector<std::pair<std::string, AdNetworkEntry*>> entries_;
    static inline AdmobScreenBanners* admob_screen_ = nullptr;
    static inline AudienceNetworkInterstitialIds* fb_ids_ = nullptr;
    static inline engine::RunStateReset reset_{[] {
        entries_.clear();
        admob_screen_ = nullptr;
        fb_ids_ = nullptr;
    }};
};
