/*
 * Lets code written for seven ad libraries run against simulated ads. AdMob and Audience Network
 * hand out ad objects, while the other five work with ad ids of their own, where 0 means that no
 * ad exists yet. Those five register handlers that capture the facade's `this`, so a facade must
 * not go away while the simulation can still call it. Unity Ads and ironSource load videos
 * unasked, Chartboost reloads after a close if told to, and the rest load on the caller's request.
 */
#pragma once
// The seven client libraries over the one simulation: each facade only turns
// its library's calls into ad objects of the simulation and the simulation's
// events into its library's events. Every facade borrows the simulation. The
// player's choice lives in the simulation, network by network: a facade keeps
// no consent of its own, and what its library asks for by itself goes out
// with `AdSimulation::own_request`.
#include <map>
#include <memory>
#include <string>

#include "host/ads/ad_simulation.h"
#include "platform/ads/ad_clients.h"

namespace host::ads {

using platform::ads::Consent;

// Banner views and interstitials are separate objects, as many as the caller asks for; there is
// one rewarded video, whose unit is chosen at each load.
class SimulatedAdmob final : public platform::ads::AdmobClient {
  public:
    explicit SimulatedAdmob(AdSimulation& sim);
    void set_consent(Consent consent) override { sim_.set_consent(Network::Admob, consent); }
    std::unique_ptr<platform::ads::AdmobBannerView> create_banner_view(
        const std::string& ad_unit_id, platform::ads::AdmobAdSize size,
        platform::ads::AdmobAdPosition position) override;
    std::unique_ptr<platform::ads::AdmobInterstitial> create_interstitial(
        const std::string& ad_unit_id) override;
    // The reference is valid only as long as this client lives.
    platform::ads::AdmobRewardedVideo& rewarded_video() override { return *rewarded_; }
    /// The simulation under every facade, for whoever draws the phone's screen.
    AdSimulation& simulation() const { return sim_; }

  private:
    AdSimulation& sim_;
    std::unique_ptr<platform::ads::AdmobRewardedVideo> rewarded_;
};

// Keeps no list of the ads it makes: each belongs to its caller and talks to the simulation
// directly.
class SimulatedAudienceNetwork final : public platform::ads::AudienceNetworkClient {
  public:
    explicit SimulatedAudienceNetwork(AdSimulation& sim) : sim_(sim) {}
    void set_consent(Consent consent) override { sim_.set_consent(Network::AudienceNetwork, consent); }
    std::unique_ptr<platform::ads::FbInterstitialAd> create_interstitial(
        const std::string& placement_id) override;
    std::unique_ptr<platform::ads::FbRewardedVideoAd> create_rewarded_video(
        const std::string& placement_id) override;
    std::unique_ptr<platform::ads::FbAdView> create_banner_view(
        const std::string& placement_id) override;
    std::unique_ptr<platform::ads::FbNativeAd> create_native_ad(
        const std::string& placement_id) override;
    /// The simulated phone has two pixels to the density-independent unit.
    float device_pixels_to_dp(float pixels) const override { return pixels / 2; }

  private:
    AdSimulation& sim_;
};

/// Loads "video" and "rewardedVideo" from initialisation on, again after each
/// show, and retries a failed load after kRetrySeconds.
class SimulatedUnityAds final : public platform::ads::UnityAdsClient {
  public:
    // The wait is the same after every failure and the number of tries has no limit, so a
    // placement that keeps failing is tried again 30 seconds after each failure.
    static constexpr double kRetrySeconds = 30;
    explicit SimulatedUnityAds(AdSimulation& sim) : sim_(sim) {}
    void set_consent(Consent consent) override { sim_.set_consent(Network::UnityAds, consent); }
    bool is_supported() const override { return true; }
    // Has to come before the videos are used: until then is_ready answers false for them and
    // `show` reports Failed. The test mode is ignored.
    void initialize(const std::string& game_id, bool test_mode) override;
    // Also answers for the banner, under the placement its latest load named.
    bool is_ready(const std::string& placement) const override;
    // Nothing further stands between ready and showable here, so both questions get one answer.
    bool is_showable(const std::string& placement) const override { return is_ready(placement); }
    // `on_finish` is called even when nothing could be shown, then with the outcome Failed, so a
    // caller waiting for it does not hang.
    void show(const std::string& placement, const AdRequest& request,
              FinishHandler on_finish) override;
    void initialize_advertisement(const std::string& game_id) override {
        banner_game_id_ = game_id;
    }
    // Every banner load uses the same ad and replaces the handlers of the load before.
    void load_banner(const std::string& placement, const AdRequest& request,
                     std::function<void()> on_loaded,
                     std::function<void(const std::string&)> on_error) override;
    void show_banner(const std::string& placement, const AdRequest& request,
                     std::function<void()> on_shown, std::function<void()> on_hidden) override;
    void hide_banner() override;

  private:
    // `on_finish` belongs to the show in progress: a successful show sets it and the closing of
    // the ad takes it out again.
    struct Placement {
        AdSimulation::AdId ad = 0;
        FinishHandler on_finish;
    };
    // `name` must be a placement that `initialize` has set up, because the lookup would add an
    // entry without an ad for any other.
    void load_placement(const std::string& name);

    AdSimulation& sim_;
    std::string game_id_, banner_game_id_;
    // Empty until `initialize`, which takes a filled map as the sign that it has already run.
    // Adding the second entry leaves references to the first valid, as std::map guarantees.
    std::map<std::string, Placement> placements_;
    AdSimulation::AdId banner_ = 0;
    std::string banner_placement_;
    // Kept here because show_banner brings them after load_banner has set the ad's listener. The
    // listener looks them up when the event comes.
    std::function<void()> banner_shown_, banner_hidden_;
};

class SimulatedChartboost final : public platform::ads::ChartboostClient {
  public:
    /// The reward a completed video reports.
    static constexpr int kReward = 10;
    explicit SimulatedChartboost(AdSimulation& sim) : sim_(sim) {}
    void set_consent(Consent consent) override { sim_.set_consent(Network::Chartboost, consent); }
    void create(const std::string& app_id, const std::string& app_signature) override;
    // Read when an ad closes, so switching it on loads nothing by itself and takes effect at the
    // next close.
    void set_auto_cache_ads(bool on) override { auto_cache_ = on; }
    bool has_interstitial(const std::string& location) const override;
    void cache_interstitial(const std::string& location, const AdRequest& request) override;
    void show_interstitial(const std::string& location, const AdRequest& request) override;
    bool has_rewarded_video(const std::string& location) const override;
    void cache_rewarded_video(const std::string& location, const AdRequest& request) override;
    void show_rewarded_video(const std::string& location, const AdRequest& request) override;
    int subscribe_rewarded_video_completed(RewardHandler handler) override;
    // Erasing a key that is not there has no effect, so a handler may be unsubscribed twice.
    void unsubscribe_rewarded_video_completed(int key) override { completed_.erase(key); }

  private:
    void cache(AdSimulation::AdId ad, const AdRequest& request);

    AdSimulation& sim_;
    bool auto_cache_ = false;
    // `create` sets both together, and a filled interstitial_ tells it that it has already run.
    AdSimulation::AdId interstitial_ = 0, rewarded_ = 0;
    std::map<int, RewardHandler> completed_;
    int next_key_ = 1;
};

/// Loads rewarded videos by itself from `init` on, again after each show, and
/// retries a failed one after kRetrySeconds.
class SimulatedIronSource final : public platform::ads::IronSourceClient {
  public:
    static constexpr double kRetrySeconds = 30;
    explicit SimulatedIronSource(AdSimulation& sim) : sim_(sim) {}
    void set_consent(Consent consent) override { sim_.set_consent(Network::IronSource, consent); }
    void report_app_started() override {}
    void set_client_side_callbacks(bool) override {}
    std::string advertiser_id() const override { return "5a1e2b3c-0000-4000-8000-00000000ad01"; }
    void validate_integration() override {}
    void set_user_id(const std::string& user_id) override { user_id_ = user_id; }
    void init(const std::string& app_key) override;
    void on_application_pause(bool) override {}
    bool is_interstitial_ready() const override;
    void load_interstitial(const AdRequest& request) override;
    void show_interstitial(const AdRequest& request) override;
    bool is_rewarded_video_available() const override;
    void show_rewarded_video(const AdRequest& request) override;
    // May be called before or after `init`, as the ad's listener looks the handler up when the
    // reward comes. A later call replaces it.
    void set_rewarded_video_listener(std::function<void()> on_rewarded) override {
        on_rewarded_ = std::move(on_rewarded);
    }

  private:
    // Needs the ad that `init` creates, so it must not run earlier.
    void load_rewarded();

    AdSimulation& sim_;
    std::string user_id_;
    AdSimulation::AdId interstitial_ = 0, rewarded_ = 0;
    std::function<void()> on_rewarded_;
};

class SimulatedAppLovin final : public platform::ads::AppLovinClient {
  public:
    explicit SimulatedAppLovin(AdSimulation& sim) : sim_(sim) {}
    void set_consent(Consent consent) override { sim_.set_consent(Network::AppLovin, consent); }
    // The key is read when an ad is created, so it has to be set before the first load or show. A
    // later key reaches only formats that have no ad yet.
    void set_sdk_key(const std::string& key) override { key_ = key; }
    void initialize_sdk() override {}
    void set_test_ads_enabled(const std::string&) override {}
    void set_event_receiver(const std::string& name, MessageHandler handler) override;
    void set_rewarded_video_username(const std::string&) override {}
    void preload_interstitial(const AdRequest& request) override;
    bool has_preloaded_interstitial() const override;
    void show_interstitial(const AdRequest& request) override;
    void load_rewarded_interstitial(const AdRequest& request) override;
    bool is_rewarded_interstitial_ready() const override;
    void show_rewarded_interstitial(const AdRequest& request) override;
    void preload_banner(const AdRequest& request) override;
    void show_banner(float x, float y, const AdRequest& request) override;
    void hide_banner() override;

  private:
    // `slot` and `format` must belong together: the loaded handler for Banner shows `banner_`,
    // whichever slot was passed.
    AdSimulation::AdId ad_for(AdSimulation::AdId& slot, AdFormat format);
    void send(const std::string& message, AdFormat about);

    AdSimulation& sim_;
    std::string key_;
    MessageHandler receiver_;
    AdSimulation::AdId interstitial_ = 0, rewarded_ = 0, banner_ = 0;
    // The caller's latest wish, not what is on screen: true from show_banner to hide_banner, even
    // while the ad is still loading.
    bool banner_wanted_ = false;
    // The delayed show takes only the placement from it; the rest comes from own_request.
    AdRequest banner_request_;
};

/// One ad at a time: each load replaces the ad before it.
class SimulatedStartApp final : public platform::ads::StartAppClient {
  public:
    explicit SimulatedStartApp(AdSimulation& sim) : sim_(sim) {}
    void set_consent(Consent consent) override { sim_.set_consent(Network::StartApp, consent); }
    // Only `loaded` and `failed` are taken from `ad_events`; what happens on screen is reported to
    // the listener given to show_ad.
    void load_ad(AdMode mode, const AdRequest& request, AdListener ad_events) override;
    void show_ad(const AdRequest& request, AdListener display_events) override;
    // The empty listener also clears the handlers of an earlier show, so this show reports no
    // display events.
    void show_ad(const AdRequest& request) override { show_ad(request, AdListener{}); }
    // Works on a separate ad, so it leaves the one from load_ad in place, and it reports nothing
    // back.
    void show_splash(const AdRequest& request) override;
    // One handler serves every rewarded ad and stays set across loads.
    void set_video_listener(std::function<void()> on_completed) override {
        video_completed_ = std::move(on_completed);
    }

  private:
    AdSimulation& sim_;
    AdSimulation::AdId ad_ = 0;
    // Handlers of the latest show_ad. Listeners are attached at load time, before these are known,
    // so they read this field when an event comes.
    AdListener display_;
    std::function<void()> video_completed_;
};

}  // namespace host::ads
