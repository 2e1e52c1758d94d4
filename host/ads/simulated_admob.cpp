/*
 * Gives each AdMob object one ad in the shared simulation, created in its constructor and
 * afterwards addressed by the stored id. Loads, shows and listeners are handed on under that id;
 * the banner view alone puts a step of its own in front of `loaded`, which makes it appear without
 * a show call. Banner views and interstitials belong to the caller, while the single rewarded
 * video belongs to the client. The objects hold the simulation by reference, so it must outlive
 * them.
 */
#include "host/ads/simulated_clients.h"

namespace host::ads {
namespace {

using namespace platform::ads;

// A value that matches no case ends up at the bottom.
BannerSpot spot_of(AdmobAdPosition p) {
    switch (p) {
        case AdmobAdPosition::Top:
            return BannerSpot::Top;
        case AdmobAdPosition::Bottom:
            return BannerSpot::Bottom;
        case AdmobAdPosition::TopLeft:
            return BannerSpot::TopLeft;
        case AdmobAdPosition::TopRight:
            return BannerSpot::TopRight;
    }
    return BannerSpot::Bottom;
}

// A banner view shows itself once loaded, as the library's views do.
class SimBannerView final : public AdmobBannerView {
  public:
    SimBannerView(AdSimulation& sim, const std::string& unit, AdmobAdSize size,
                  AdmobAdPosition position)
        : sim_(sim), ad_(sim.create(Network::Admob, AdFormat::Banner, unit)) {
        // The spot is fixed here, before any load, because the show that follows a load carries no
        // position. The last argument is true for MediumRectangle and false for every other size.
        sim_.place_banner(ad_, spot_of(position), size == AdmobAdSize::MediumRectangle);
    }
    ~SimBannerView() override { destroy(); }
    void set_listener(AdListener listener) override {
        // The other handlers pass through unchanged. The automatic show lives in this wrapper, so
        // a view appears by itself only if set_listener was called, even with empty handlers.
        AdListener wrapped = listener;
        wrapped.loaded = [this, outer = listener.loaded] {
            // The show comes before the caller's handler, so a hide() made in that handler follows
            // the show and is not undone by it.
            sim_.show(ad_, own_show());
            if (outer) outer();
        };
        sim_.set_listener(ad_, std::move(wrapped));
    }
    void load(const AdRequest& request) override {
        // Kept for own_show, which needs the placement when the load finishes; a newer load
        // overwrites it.
        request_ = request;
        sim_.load(ad_, request);
    }
    void show(const AdRequest& request) override { sim_.show(ad_, request); }
    void hide() override { sim_.hide(ad_); }
    void destroy() override { sim_.destroy(ad_); }

  private:
    // The view shows by itself: for the placement of its load, with the consent heard last.
    AdRequest own_show() const { return sim_.own_request(Network::Admob, request_.placement); }

    AdSimulation& sim_;
    AdSimulation::AdId ad_;
    AdRequest request_;
};

class SimInterstitial final : public AdmobInterstitial {
  public:
    SimInterstitial(AdSimulation& sim, const std::string& unit)
        : sim_(sim), ad_(sim.create(Network::Admob, AdFormat::Interstitial, unit)) {}
    ~SimInterstitial() override { destroy(); }
    void set_listener(AdListener listener) override { sim_.set_listener(ad_, std::move(listener)); }
    void load(const AdRequest& request) override { sim_.load(ad_, request); }
    void show(const AdRequest& request) override { sim_.show(ad_, request); }
    void destroy() override { sim_.destroy(ad_); }

  private:
    AdSimulation& sim_;
    AdSimulation::AdId ad_;
};

class SimRewardedVideo final : public AdmobRewardedVideo {
  public:
    // The unit is empty because the caller names it only with each load.
    explicit SimRewardedVideo(AdSimulation& sim)
        : sim_(sim), ad_(sim.create(Network::Admob, AdFormat::Rewarded, "")) {}
    void set_listener(AdListener listener) override { sim_.set_listener(ad_, std::move(listener)); }
    void load(const AdRequest& request, const std::string& ad_unit_id) override {
        // The unit must be set before the load starts, as one ad serves every unit in turn.
        sim_.set_unit(ad_, ad_unit_id);
        sim_.load(ad_, request);
    }
    void show(const AdRequest& request) override { sim_.show(ad_, request); }
    bool is_loaded() const override { return sim_.state(ad_) == AdSimulation::State::Loaded; }

  private:
    AdSimulation& sim_;
    AdSimulation::AdId ad_;
};

}  // namespace

// Made together with the client, so rewarded_video() has an object to return from the start.
SimulatedAdmob::SimulatedAdmob(AdSimulation& sim)
    : sim_(sim), rewarded_(std::make_unique<SimRewardedVideo>(sim)) {}

std::unique_ptr<AdmobBannerView> SimulatedAdmob::create_banner_view(const std::string& ad_unit_id,
                                                                    AdmobAdSize size,
                                                                    AdmobAdPosition position) {
    return std::make_unique<SimBannerView>(sim_, ad_unit_id, size, position);
}

std::unique_ptr<AdmobInterstitial> SimulatedAdmob::create_interstitial(
    const std::string& ad_unit_id) {
    return std::make_unique<SimInterstitial>(sim_, ad_unit_id);
}

}  // namespace host::ads
