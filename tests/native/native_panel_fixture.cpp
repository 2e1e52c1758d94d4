/*
 * Fakes two ad networks and drives a native ad panel against them. Each native ad or banner made
 * here shares a FakeAd record with its network: the object writes down what the panel's code asked
 * of it, and the test answers later through the same record. A test builds the screen with the
 * panel hidden, shows it, lets the ads be requested, answers the newest one, and then reads what
 * the screen shows. Answers come only when a test gives them, so slow, failed and missing replies
 * can all be played out.
 */
#include "tests/native/native_panel_fixture.h"

#include "ads/adapters/admob/ads_manager_main_menu.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "app/scenes/ad_layer_objects.h"
#include "app/scenes/native_ad_panels.h"
#include "app/scenes/scene_common.h"
#include "app/scenes/ui_kit.h"
#include "platform/engine/ui.h"

namespace native_test {

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

namespace {

// The caller owns this object, but the record is shared, so a test can still read it after the ad
// has been destroyed.
class Native final : public platform::ads::FbNativeAd {
  public:
    explicit Native(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
    void register_owner(engine::GameObject&) override {}
    void set_listener(AdListener l) override { ad_->listener = std::move(l); }
    // Only notes the request; the listener is not called from here, so the panel sees a wait until
    // answer() runs.
    void load(const platform::ads::AdRequest&) override { ad_->load_asked = true; }
    void register_for_interaction(const platform::ads::ScreenRect&,
                                  const platform::ads::ScreenRect&,
                                  const platform::ads::ScreenRect&) override {
        // The rectangles are dropped: a test can tell that the ad was registered, not where.
        ad_->registered = true;
    }
    std::string advertiser_name() const override { return "Riverside Games"; }
    std::string social_context() const override { return "2 million players"; }
    std::string body() const override { return "Build your city."; }
    std::string sponsored_label() const override { return "Sponsored"; }
    std::string call_to_action() const override { return "Install Now"; }
    std::string ad_choices_link() const override { return "https://example.org/choices"; }
    void dispose() override { ad_->disposed = true; }

  private:
    std::shared_ptr<FakeAd> ad_;
};

// Only loading, the listener and destruction leave a trace; show and hide are ignored.
class Banner final : public platform::ads::AdmobBannerView {
  public:
    explicit Banner(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
    void set_listener(AdListener l) override { ad_->listener = std::move(l); }
    void load(const platform::ads::AdRequest&) override { ad_->load_asked = true; }
    void show(const platform::ads::AdRequest&) override {}
    void hide() override {}
    void destroy() override { ad_->disposed = true; }

  private:
    std::shared_ptr<FakeAd> ad_;
};

// Keeps no listener, so code that waits for an interstitial to load never hears back from this
// one.
class Interstitial final : public platform::ads::AdmobInterstitial {
  public:
    void set_listener(AdListener) override {}
    void load(const platform::ads::AdRequest&) override {}
    void show(const platform::ads::AdRequest&) override {}
    void destroy() override {}
};

// Answers `ad` once; an ad already answered or disposed stays silent, as a sound library's does.
void answer(FakeAd& ad, bool fill) {
    // An ad whose load was never asked for is skipped too, so answering too early changes nothing
    // and the ad can still be answered later.
    if (!ad.load_asked || ad.answered || ad.disposed) return;
    // Marked before the callback runs, so a listener that leads back here cannot get a second
    // answer.
    ad.answered = true;
    // The listener may create further ads and make the network's list grow; ad stays valid because
    // the list holds pointers to records, not the records themselves.
    if (fill && ad.listener.loaded) ad.listener.loaded();
    if (!fill && ad.listener.failed) ad.listener.failed("No fill");
}

}  // namespace

struct FakeAdmob::Video final : platform::ads::AdmobRewardedVideo {
    void set_listener(AdListener) override {}
    void load(const platform::ads::AdRequest&, const std::string&) override {}
    void show(const platform::ads::AdRequest&) override {}
    bool is_loaded() const override { return false; }
};

// The record is listed before the ad is handed out, so natives runs in order of creation and its
// last entry is the newest ad.
std::unique_ptr<platform::ads::FbNativeAd> FakeAudienceNetwork::create_native_ad(
    const std::string& id) {
    natives.push_back(std::make_shared<FakeAd>());
    natives.back()->id = id;
    return std::make_unique<Native>(natives.back());
}

// Gives the ids in order of creation, repeats included; an ad that was made but never asked to
// load is left out.
std::vector<std::string> FakeAudienceNetwork::loads() const {
    std::vector<std::string> out;
    for (const auto& n : natives)
        if (n->load_asked) out.push_back(n->id);
    return out;
}

// Has to stand below Video's definition, since make_unique needs the complete type.
FakeAdmob::FakeAdmob() : video_(std::make_unique<Video>()) {}
FakeAdmob::~FakeAdmob() = default;

std::unique_ptr<platform::ads::AdmobBannerView> FakeAdmob::create_banner_view(
    const std::string& id, platform::ads::AdmobAdSize size, platform::ads::AdmobAdPosition) {
    auto ad = std::make_shared<FakeAd>();
    ad->id = id;
    // Only the big rectangle is listed for answering. A banner of another size works the same, but
    // it alone holds its record, so its load stays unanswered.
    if (size == platform::ads::AdmobAdSize::MediumRectangle) big_banners.push_back(ad);
    return std::make_unique<Banner>(ad);
}

std::unique_ptr<platform::ads::AdmobInterstitial> FakeAdmob::create_interstitial(
    const std::string&) {
    return std::make_unique<Interstitial>();
}

platform::ads::AdmobRewardedVideo& FakeAdmob::rewarded_video() {
    return *video_;
}

// The ids and the fill flag are static and outlive a test, so they are set afresh for each one.
NativePanelTest::NativePanelTest() {
    services.store = &phone.store();
    services.device = &phone.device();
    services.ads.audience_network = &fb;
    services.ads.admob = &admob;
    OrvexAds::AdmobFill = true;
    AdIDs::AdmobBigBannerID = "big";
    // Each id gets a text of its own, so the list from loads() shows exactly which placement and
    // variant was requested.
    for (auto [field, text] : {std::pair{&AdIDs::FBNativeID, "native"},
                               {&AdIDs::FBNativeID_Custom, "native_custom"},
                               {&AdIDs::FBNativeID_All, "native_all"},
                               {&AdIDs::FBNativeSucessID, "success"},
                               {&AdIDs::FBNativeSucessID_Custom, "success_custom"},
                               {&AdIDs::FBNativeSucessID_All, "success_all"},
                               {&AdIDs::FBNativeFailID, "fail"},
                               {&AdIDs::FBNativeFailID_Custom, "fail_custom"},
                               {&AdIDs::FBNativeFailID_All, "fail_all"},
                               {&AdIDs::FBNativePauseID, "pause"},
                               {&AdIDs::FBNativePauseID_Custom, "pause_custom"},
                               {&AdIDs::FBNativePauseID_All, "pause_all"},
                               {&AdIDs::FBNativeExitID, "exit"},
                               {&AdIDs::FBNativeExitID_Custom, "exit_custom"},
                               {&AdIDs::FBNativeExitID_All, "exit_all"},
                               {&AdIDs::FBNativeLoadingID, "loading"},
                               {&AdIDs::FBNativeLoadingID_Custom, "loading_custom"},
                               {&AdIDs::FBNativeLoadingID_All, "loading_all"},
                               {&AdIDs::FBNativeFullScreenID, "fullscreen"}})
        *field = text;
}

NativePanelTest::~NativePanelTest() = default;

void NativePanelTest::build_screen(const PanelSetup& setup) {
    // Set before the scene is built, so whatever reads the order while the scene starts already
    // finds the test's choice.
    for (int placement : {5, 6, 7}) OrvexAds::setdata_orderstring(placement, setup.lead);
    // Also static, so a value left by an earlier test would otherwise carry over into this one.
    NativeAdTest::native_Start = true;
    build([this, setup](engine::Scene& scene) {
        engine::GameObject& manager = scene.create("AdManager");
        app::scenes::build_ad_mediation(manager);
        manager.add_component<AdsManagerMainMenu>();
        engine::GameObject& canvas = app::scenes::add_canvas(scene, "Canvas");
        // These two sit on the canvas outside the panel; screen_buttons_locked reads them to see
        // whether the panel blocks the screen around it.
        resume = &app::ui::button(canvas, "Resume", {20, 20, 100, 50}, "Resume", {});
        menu = &app::ui::button(canvas, "Menu", {140, 20, 100, 50}, "Menu", {});
        holder = &app::ui::group(canvas, "Panel", {340, 140, 600, 440});
        panel = &app::scenes::add_native_panel(*holder, {0, 0, 600, 440}, setup.kind, setup.place,
                                               setup.tag);
        // The panel's parent starts hidden, so the two frames below start the ad layer while the
        // panel stays closed until show_panel.
        holder->set_active(false);
    });
    frames(2);
}

void NativePanelTest::show_panel(bool on) {
    holder->set_active(on);
    frames(1);
}

// Runs a tenth of a second past the panel's ready wait, so rounding to frames cannot leave it just
// short.
void NativePanelTest::show_and_wait() {
    show_panel();
    seconds(NativeAdTest::kReadyWait + 0.1);
}

// Answers only the newest ad, so a test with several requests must answer each before the next is
// made. The extra frame lets the panel act on the reply. A failed ASSERT leaves this helper, not
// the calling test.
void NativePanelTest::answer_native(bool fill) {
    ASSERT_FALSE(fb.natives.empty()) << "no native ad was made";
    answer(*fb.natives.back(), fill);
    frames(1);
}

void NativePanelTest::answer_big_banner(bool fill) {
    ASSERT_FALSE(admob.big_banners.empty()) << "no big banner was made";
    answer(*admob.big_banners.back(), fill);
    frames(1);
}

// False both when the panel has no such object and when it or a parent is hidden.
bool NativePanelTest::gif_shown() const {
    const engine::GameObject* gif = panel->object().find("GifSplash");
    return gif && gif->active_in_hierarchy();
}

// Without a controller instance this reads as not declared.
bool NativePanelTest::success_declared() const {
    return AdsMainManagerController::instance &&
           AdsMainManagerController::instance->is_nativebanercheck;
}

// True only when both buttons are locked, so false may still mean that one of them is.
bool NativePanelTest::screen_buttons_locked() const {
    return !resume->interactable && !menu->interactable;
}

}  // namespace native_test
