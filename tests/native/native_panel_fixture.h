#pragma once
// A screen with one native ad panel over clients the test answers by hand:
// an Audience Network client that makes native ads only, and an AdMob client
// whose medium-rectangle banner (the big banner) the test fills or fails.
// The screen's mediation controller and AdMob adapter are the real ones; its
// two buttons show what the button lock does to the rest of the screen.
#include <memory>
#include <string>
#include <vector>

#include "ads/native/native_ad_panel.h"
#include "platform/ads/admob_client.h"
#include "platform/ads/audience_network_client.h"
#include "tests/support/engine_harness.h"

namespace native_test {

using platform::ads::AdListener;

/// One ad object a fake client made, as the test sees it.
struct FakeAd {
    std::string id;
    AdListener listener;
    bool load_asked = false, answered = false, registered = false, disposed = false;
};

class FakeAudienceNetwork final : public platform::ads::AudienceNetworkClient {
  public:
    void set_consent(platform::ads::Consent) override {}
    std::unique_ptr<platform::ads::FbInterstitialAd> create_interstitial(
        const std::string&) override {
        return nullptr;
    }
    std::unique_ptr<platform::ads::FbRewardedVideoAd> create_rewarded_video(
        const std::string&) override {
        return nullptr;
    }
    std::unique_ptr<platform::ads::FbAdView> create_banner_view(const std::string&) override {
        return nullptr;
    }
    std::unique_ptr<platform::ads::FbNativeAd> create_native_ad(const std::string& id) override;
    float device_pixels_to_dp(float pixels) const override { return pixels; }

    std::vector<std::shared_ptr<FakeAd>> natives;
    /// The identifiers of every native load asked, in order.
    std::vector<std::string> loads() const;
};

class FakeAdmob final : public platform::ads::AdmobClient {
  public:
    FakeAdmob();
    ~FakeAdmob() override;
    void set_consent(platform::ads::Consent) override {}
    std::unique_ptr<platform::ads::AdmobBannerView> create_banner_view(
        const std::string& id, platform::ads::AdmobAdSize size,
        platform::ads::AdmobAdPosition position) override;
    std::unique_ptr<platform::ads::AdmobInterstitial> create_interstitial(
        const std::string& id) override;
    platform::ads::AdmobRewardedVideo& rewarded_video() override;

    /// The medium-rectangle views made, in order.
    std::vector<std::shared_ptr<FakeAd>> big_banners;

  private:
    struct Video;
    std::unique_ptr<Video> video_;
};

/// What the panel under test is, and how its screen is configured.
struct PanelSetup {
    NativeAdtype kind = NativeAdtype::Success;
    Adplacementtype place = Adplacementtype::Success;
    std::string tag = "Panal";
    std::string lead = "fb";  ///< the native order of the tag's placement
};

/// The fake clients, made before the engine and gone after it: the adapters still reach them
/// while they are destroyed.
struct FakeClients {
    FakeAudienceNetwork fb;
    FakeAdmob admob;
};

class NativePanelTest : protected FakeClients, public testkit::EngineHarness {
  protected:
    NativePanelTest();
    ~NativePanelTest() override;

    /// Builds the screen with its panel hidden; native panels may start.
    void build_screen(const PanelSetup& setup = {});
    /// Shows (or hides) the screen part that carries the panel.
    void show_panel(bool on = true);
    /// Shows the panel and lets its 2 s wait pass.
    void show_and_wait();
    /// Answers the last native load: filled, or failed with "No fill".
    void answer_native(bool fill);
    /// Answers the last big banner: filled, or failed.
    void answer_big_banner(bool fill);

    bool gif_shown() const;
    bool success_declared() const;
    bool screen_buttons_locked() const;

    NativeAdTest* panel = nullptr;
    engine::GameObject* holder = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* menu = nullptr;
};

}  // namespace native_test
