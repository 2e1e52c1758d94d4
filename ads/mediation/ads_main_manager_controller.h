#pragma once
// The single mediation controller of the app. It decides which network is
// asked to show a full-screen ad, a rewarded video or a banner, in which
// order and how often it retries, and falls back to the house ads when no
// network has anything. It reaches the networks only through the
// AdNetworkRegistry and includes no adapter.
//
// Counters (round-robin cursor, failed tries, fallback stage) start at fixed
// values when the controller is created and live for the run. One call never
// returns before its decision: a show asked, or every retry spent.
#include <string>

#include "ads/mediation/ad_event.h"
#include "ads/mediation/ad_network_registry.h"
#include "ads/mediation/mediation_trace.h"
#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

/// Placement numbers (`mp_id`) the controller asks for.
namespace placement_id {
inline constexpr int kSelection = 0;
inline constexpr int kGameplay = 1;
inline constexpr int kExit = 2;
inline constexpr int kBanner = 3;
inline constexpr int kRewardedVideo = 4;
inline constexpr int kNativeLoading = 5;
inline constexpr int kNativeSplash = 6;
inline constexpr int kNativePanel = 7;
inline constexpr int kSplash = 8;

/// The name a placement number goes by in traces and on screen ("selection",
/// "gp", "exit", ...); "placement N" for a number outside 0..8.
std::string name(int mp_id);
}  // namespace placement_id

/// The mediation controller, one component on the keep-alive ad manager object.
class AdsMainManagerController : public engine::Component {
  public:
    /// The single controller; set when it is created.
    static inline AdsMainManagerController* instance = nullptr;
    /// Raised when a house ad closes; the screens' hooks bring their banner back.
    static inline AdEvent crossbtn;
    /// Raised when a rewarded video has earned its reward.
    static inline AdEvent videocomplete;
    /// What the last interstitial or splash call did; cleared when the next starts.
    static inline MediationTrace last_trace;

    /// What a token lookup past the end of a placement's list answers.
    static constexpr const char* kNoNameFound = "no_namefound";

    // ---------------------------------------------------------------- banner flags
    bool is_admobbaner = false;
    bool is_ApLovinbaner = false;
    bool is_unitybanner = false;
    bool is_facebookbaner = false;
    bool is_nativebanercheck = false;
    /// Step of the round-robin banner rotation.
    int ban_attempt = 0;

    std::string type_name() const override { return "AdsMainManagerController"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    // ---------------------------------------------------------------- interstitials
    /// The "exit" interstitial (placement 2).
    void Load_Instertitial();
    /// The "selection" interstitial (placement 0).
    void Load_Instertitial_Selection_Ad();
    /// The "gp" interstitial (placement 1).
    void Load_Instertitial_GP_Ad();

    /// The token at position `order` of placement `mp_id`, or "no_namefound".
    std::string get_adnetworkname(int mp_id, int order) const;
    /// Tries one network by its exact token; true when it was asked to show.
    bool show_ADnetworks(const std::string& adnetwork_Name, AdPlacement placement = {});

    bool show_netowrkAdmob(AdPlacement placement = {});
    bool show_netowrkFB(AdPlacement placement = {});
    bool show_netowrkUnityAd(AdPlacement placement = {});
    bool show_netowrkChartboostAd(AdPlacement placement = {});
    bool show_netowrkIronSource(AdPlacement placement = {});
    bool show_netowrkApplovin(AdPlacement placement = {});
    /// The StartApp interstitial try; no placement path calls it.
    bool show_startapp(AdPlacement placement = {});

    /// The house-ad fallback: StartApp, GIF house ad, full-screen house ad in
    /// turn, at most six stages a call, resuming where the last call stopped.
    void Load_BuitinInstertitial_real();
    /// Calls every `crossbtn` subscriber once.
    static void raise_fullinster_crossbtn_Event();

    // ---------------------------------------------------------------- rewarded videos
    /// Shows one rewarded video: the order of placement 4 once, or the fixed cascade when the
    /// configuration asks for it. Nothing is reported back but `give_Reward`.
    void loadReward_VideoAd();
    /// Drops every `videocomplete` subscriber.
    static void removeall_rewardevent();
    /// Called by a network when a video has earned its reward: raises `videocomplete` once,
    /// then refills the networks.
    void give_Reward();
    /// Starts loads on the networks that have no rewarded video (one log line of what is ready).
    void Request_RewardedVideoAd();
    /// Tries one network's rewarded video by its exact token; true when it was asked to show.
    bool show_VideoNetworks(const std::string& adnetwork_Name);
    bool show_netowrk_video_Admob();
    bool show_netowrk_video_FB();
    bool show_netowrk_video_UnityAd();
    bool show_netowrk_video_Chartboost();
    bool show_netowrk_video_IronSource();
    bool show_netowrk_video_Applovin();
    /// The fallback once the video order is used up: a StartApp video request, nothing shown.
    void Load_BuiltinVideo();
    /// A second fixed cascade that first drops every reward subscriber.
    void Load_RewardedVideoAd();

    // ---------------------------------------------------------------- banners, splash
    /// Shows one banner unless one is meant to be on screen already.
    void Load_Banner_Ad();
    /// Hides every banner network's banner.
    void hide_Banner();
    /// Tries one banner network by its exact token; true when it was asked to show.
    bool show_bannerNetworks(const std::string& adnetwork_Name);
    bool show_netowrk_banner_Admob();
    bool show_netowrk_banner_FB();
    bool show_netowrk_banner_ApLovin();
    bool show_netowrk_banner_Unity();

    /// A banner try: what it logs, the controller's loaded flag it reads, the event of a show,
    /// whether a network without a banner is asked for one, whether the banner order reaches it.
    struct BannerTry {
        std::string token, announced, called;
        bool AdsMainManagerController::*loaded;
        std::string shown_event;
        bool loads = true;
        bool in_order = true;
    };
    /// AdMob, Audience Network, AppLovin, Unity Ads (whose banner the order never reaches).
    static const BannerTry kBanners[4];
    bool banner_try(const BannerTry& row);
    /// The banner fallback: shows nothing.
    void Load_Buitin_Banner();
    /// The splash interstitial (placement 8): the order walk with no fallback.
    void Load_Splash_Ad();
    /// The first network token of the native-ad placement named by `tag`.
    std::string Get_Native_Priority(const std::string& tag) const;

    // ---------------------------------------------------------------- read-only views
    int count_network() const { return count_Network; }
    int max_attempts() const { return max_attempt; }
    int fallback_stage() const { return lastattempt; }
    int fallback_stages_counted() const { return countlastattempt; }

  private:
    enum class RoundRobinSlots { SelectionAndGameplay, Exit };

    void interstitial_placement(int mp_id, RoundRobinSlots slots);
    /// Up to three passes over the placement's order (none when it has no
    /// list); false when no network was asked to show.
    bool order_walk(int mp_id);
    void round_robin(int mp_id, RoundRobinSlots slots);
    /// The fixed rewarded cascade of loadReward_VideoAd.
    void rewarded_cascade();
    /// True when the cursor stands on `slot`; the cursor then moves on.
    bool at_slot(int slot);
    void advance_cursor();
    /// Counts one failed try; true when the fallback ran and the call ends.
    bool count_failure();
    /// A round-robin slot's network: shown with `event` when ready (the failed tries are
    /// forgiven unless it is one that never loads, Unity Ads), otherwise asked to load when
    /// `loads`. True when it was asked to show.
    bool rotation_shows(const std::string& token, const std::string& event, bool loads, int mp_id);
    /// One house-ad stage; true when it showed something.
    bool fallback_stage_shows(int stage);

    int total_AdNetwork = 6;
    int count_Network = 0;
    int max_attempt = 0;
    int total_attempt = 12;
    int lastattempt = 0;
    int countlastattempt = 0;
    int lasttotalattempt = 6;

    static inline engine::RunStateReset reset_{[] {
        instance = nullptr;
        crossbtn.clear();
        videocomplete.clear();
        last_trace = MediationTrace{};
    }};
};
