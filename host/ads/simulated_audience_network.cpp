/*
 * Backs each of the four Audience Network ad kinds with one ad of the simulation, held by a common
 * base that creates it on construction and destroys it on destruction. Calls and listeners go
 * straight to the simulation under that ad's id. Interstitials, rewarded videos and banners appear
 * through an explicit `show`. A native ad appears when its areas are registered, for the placement
 * remembered from its load, so `load` has to come first.
 */
#include "host/ads/simulated_clients.h"

namespace host::ads {
namespace {

using namespace platform::ads;

// What every simulated Audience Network object shares: one ad of the simulation.
class SimFbAd {
  public:
    SimFbAd(AdSimulation& sim, AdFormat format, const std::string& placement_id)
        : sim_(sim), ad_(sim.create(Network::AudienceNetwork, format, placement_id)) {}
    // Covers objects dropped without dispose(). After a dispose() the same id is passed to
    // `destroy` a second time, so `destroy` has to accept an id that is already gone.
    ~SimFbAd() { sim_.destroy(ad_); }
    // Two copies would share one id, and the first to go would destroy the ad of the other.
    SimFbAd(const SimFbAd&) = delete;
    SimFbAd& operator=(const SimFbAd&) = delete;

    /// A show the object makes by itself: for its load's placement, with the consent heard last.
    AdRequest own_show() const {
        return sim_.own_request(Network::AudienceNetwork, request_.placement);
    }

    AdSimulation& sim_;
    AdSimulation::AdId ad_;
    AdRequest request_;
};

// The base is private, as `class` makes it by default, so the shared ad id and request are no part
// of what users of this type can reach.
class SimInterstitial final : public FbInterstitialAd, SimFbAd {
  public:
    SimInterstitial(AdSimulation& sim, const std::string& id)
        : SimFbAd(sim, AdFormat::Interstitial, id) {}
    // The owner plays no part here: the ad lives as long as this object, not as long as the game
    // object.
    void register_owner(engine::GameObject&) override {}
    void set_listener(Listener listener) override {
        // The simulation takes a plain AdListener, so only the `ad` part of the library's listener
        // is passed on.
        sim_.set_listener(ad_, std::move(listener.ad));
    }
    void load(const AdRequest& request) override { sim_.load(ad_, request); }
    void show(const AdRequest& request) override { sim_.show(ad_, request); }
    void dispose() override { sim_.destroy(ad_); }
};

class SimRewardedVideo final : public FbRewardedVideoAd, SimFbAd {
  public:
    SimRewardedVideo(AdSimulation& sim, const std::string& id)
        : SimFbAd(sim, AdFormat::Rewarded, id) {}
    void register_owner(engine::GameObject&) override {}
    void set_listener(AdListener listener) override { sim_.set_listener(ad_, std::move(listener)); }
    void load(const AdRequest& request) override { sim_.load(ad_, request); }
    void show(const AdRequest& request) override { sim_.show(ad_, request); }
    void dispose() override { sim_.destroy(ad_); }
};

class SimAdView final : public FbAdView, SimFbAd {
  public:
    SimAdView(AdSimulation& sim, const std::string& id) : SimFbAd(sim, AdFormat::Banner, id) {}
    void register_owner(engine::GameObject&) override {}
    void set_listener(AdListener listener) override { sim_.set_listener(ad_, std::move(listener)); }
    void load(const AdRequest& request) override {
        request_ = request;
        sim_.load(ad_, request);
    }
    // The view is as wide as the screen: at the top edge or anywhere below it.
    void show(float, float y, const AdRequest& request) override {
        // Only the sign of y counts: y = 0 gives Top and y = 200 gives Bottom. The x value is
        // ignored. The spot is set before each show, so a later show can move the banner.
        sim_.place_banner(ad_, y <= 0 ? BannerSpot::Top : BannerSpot::Bottom);
        sim_.show(ad_, request);
    }
    void dispose() override { sim_.destroy(ad_); }
};

// Shown (its impression counted) once its areas are registered for taps.
class SimNativeAd final : public FbNativeAd, SimFbAd {
  public:
    SimNativeAd(AdSimulation& sim, const std::string& id) : SimFbAd(sim, AdFormat::Native, id) {}
    void register_owner(engine::GameObject&) override {}
    void set_listener(AdListener listener) override { sim_.set_listener(ad_, std::move(listener)); }
    void load(const AdRequest& request) override {
        // Kept because register_for_interaction brings no request of its own.
        request_ = request;
        sim_.load(ad_, request);
    }
    void register_for_interaction(const ScreenRect&, const ScreenRect&,
                                  const ScreenRect&) override {
        // The three areas are not used; the call itself is the signal to show.
        sim_.show(ad_, own_show());
    }
    std::string advertiser_name() const override { return text("Riverside Games"); }
    std::string social_context() const override { return text("Played by 2 million people"); }
    std::string body() const override { return text("Build the city of your dreams."); }
    std::string sponsored_label() const override { return text("Sponsored"); }
    std::string call_to_action() const override { return text("Install Now"); }
    std::string ad_choices_link() const override {
        return text("https://www.facebook.com/ads/ad_choices");
    }
    void dispose() override { sim_.destroy(ad_); }

  private:
    // A native ad has its texts only once it has loaded.
    std::string text(const char* t) const {
        auto s = sim_.state(ad_);
        // Shown counts as well as Loaded, so an ad that has been shown keeps its texts. In any
        // other state, loading included, the caller gets an empty string rather than an error.
        return s == AdSimulation::State::Loaded || s == AdSimulation::State::Shown ? t : "";
    }
};

}  // namespace

// Each call makes a new object with its own ad, even for a placement id used before. The object
// refers to the simulation and not to this client, so it may outlive the client but not the
// simulation.
std::unique_ptr<FbInterstitialAd> SimulatedAudienceNetwork::create_interstitial(
    const std::string& placement_id) {
    return std::make_unique<SimInterstitial>(sim_, placement_id);
}

std::unique_ptr<FbRewardedVideoAd> SimulatedAudienceNetwork::create_rewarded_video(
    const std::string& placement_id) {
    return std::make_unique<SimRewardedVideo>(sim_, placement_id);
}

std::unique_ptr<FbAdView> SimulatedAudienceNetwork::create_banner_view(
    const std::string& placement_id) {
    return std::make_unique<SimAdView>(sim_, placement_id);
}

std::unique_ptr<FbNativeAd> SimulatedAudienceNetwork::create_native_ad(
    const std::string& placement_id) {
    return std::make_unique<SimNativeAd>(sim_, placement_id);
}

}  // namespace host::ads
