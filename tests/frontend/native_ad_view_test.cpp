// A native ad panel as the window draws it: the library's media and icon appear over the
// panel's areas only while its ad is loaded and on screen.
#include <gtest/gtest.h>

#include <memory>

#include "ads/native/native_ad_panel.h"
#include "ads/sdk/orvex_ads.h"
#include "app/scenes/native_ad_panels.h"
#include "tests/frontend/render_fixture.h"

namespace {

using fronttest::same_rgb;

// Native ads that load the moment they are asked; the other formats are never asked here.
class LoadingAtOnce final : public platform::ads::AudienceNetworkClient {
  public:
    struct Ad final : platform::ads::FbNativeAd {
        platform::ads::AdListener listener;
        void register_owner(engine::GameObject&) override {}
        void set_listener(platform::ads::AdListener l) override { listener = std::move(l); }
        void load(const platform::ads::AdRequest&) override { pending = true; }
        void register_for_interaction(const platform::ads::ScreenRect&,
                                      const platform::ads::ScreenRect&,
                                      const platform::ads::ScreenRect&) override {}
        std::string advertiser_name() const override { return "Riverside Games"; }
        std::string social_context() const override { return ""; }
        std::string body() const override { return ""; }
        std::string sponsored_label() const override { return "Sponsored"; }
        std::string call_to_action() const override { return "Install"; }
        std::string ad_choices_link() const override { return ""; }
        void dispose() override {}
        bool pending = false;
    };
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
    std::unique_ptr<platform::ads::FbNativeAd> create_native_ad(const std::string&) override {
        auto ad = std::make_unique<Ad>();
        last = ad.get();
        return ad;
    }
    float device_pixels_to_dp(float pixels) const override { return pixels; }
    Ad* last = nullptr;
};

class NativeAdView : public fronttest::RenderTest {
  protected:
    NativeAdView() {
        services.ads.audience_network = &client;
        services.store = &phone.store();
        NativeAdTest::native_Start = true;
        build([this](engine::Scene& scene) {
            engine::GameObject& root = fronttest::element(scene, "Screen", 0, 0, 1280, 720);
            panel = &app::scenes::add_native_panel(root, {100, 100, 400, 400}, NativeAdtype::Simple,
                                                   Adplacementtype::LoadingRight, "Loading");
        });
        frames(1);
    }
    // The sky of the media view, and the icon.
    SDL_Color media() const { return at(100 + 50, 100 + 96 + 40); }
    SDL_Color icon() const { return at(100 + 8 + 28, 100 + 32 + 6); }

    LoadingAtOnce client;
    NativeAdTest* panel = nullptr;
};

// The panel has no controller to ask in this scene, so it is driven the way the house ad
// hands an ad on: its showing step directly.
TEST_F(NativeAdView, TheMediaAndTheIconAreDrawnOnlyWhileTheAdIsShowing) {
    draw();
    const SDL_Color before = media();
    panel->showfbNative();
    ASSERT_NE(client.last, nullptr);
    draw();
    EXPECT_TRUE(same_rgb(media(), before)) << "nothing is drawn before the ad has loaded";

    client.last->listener.loaded();
    frames(1);
    draw();
    EXPECT_TRUE(same_rgb(media(), {96, 160, 214, 255}));
    EXPECT_TRUE(same_rgb(icon(), {232, 112, 48, 255}));

    panel->object().set_active(false);
    panel->object().set_active(true);
    frames(1);
    draw();
    EXPECT_TRUE(same_rgb(media(), before)) << "a hidden panel drops its ad";
}

}  // namespace
