// The new-game dialog of the start-up over the real splash scene and the
// sample server: what it shows, what each answer does, and which start-up ad
// it chains on to.
#include "ads/mediation/house_ad_queries.h"
#include "ads/mediation/native_panel_seam.h"
#include "game/shell/popup_view.h"
#include "ads/crosspromo/full_inster_image_controller.h"
#include "ads/sdk/ad_ids.h"
#include "ads/startup/orveclocal.h"
#include "platform/native_popup.h"
#include "tests/startup/startup_fixture.h"

#include <memory>

namespace startup_test {
namespace {

using ZebAdSdk::AdIDs;
using Edit = std::pair<std::string, std::string>;

// The first text of an edit is an attribute as the sample full document has it, the second is what
// replaces it. start() hands a list of them to full_document_with, so edits combine: both together
// switch off the house ad and StartApp in one document.
const Edit kNoHouseAd = {"AD_FullScreenHome=\"true\"", "AD_FullScreenHome=\"false\""};
const Edit kNoStartApp = {"DisableStartApp=\"false\"", "DisableStartApp=\"true\""};

// The log texts by which the tests tell which ad step ran. They must stay identical to what the
// start-up code logs: an EXPECT_FALSE on a text that has drifted would still pass, which is why
// both are also expected to appear in some cases.
constexpr const char* kSplashInterstitialStep = "ShowStartApp FuctionCalled*****************";
constexpr const char* kNativePanelStep = "loading Native called . . . . . . . . .";

// Holds one run per test, already built but not started, so a test can still choose its server
// answers and edits. Reach the run through run() each time, since a reference kept across
// fresh_run() would dangle.
class PopupViewTest : public ::testing::Test {
  protected:
    /// Online over the sample server, with the dialog as served and `edits` made to the full
    /// document.
    void start(HouseAdImages images, const std::vector<Edit>& edits = {}) {
        // The answers have to be in place before the start, because the splash fetches its
        // documents right away. The edited document is registered after the samples so that it is
        // the one that answers kFullUrl.
        ship_files(run());
        serve_samples(run(), kAssets + "/server", images, NewGameDialog::AsServed);
        if (!edits.empty()) run().web().respond(kFullUrl, full_document_with(edits));
        start_with_consent(run());
    }
    // Null while no dialog is open; until_dialog() and the checks after an answer rely on that.
    const platform::NativePopup::Dialog* dialog() { return run().native_popup().shown(); }
    // Counts frames at 60 to the second, so the default gives up after 600. The dialog is looked
    // for before each frame, and the run stops at the first frame that shows it.
    bool until_dialog(double max_seconds = 10) {
        for (int i = 0; i < max_seconds * 60 && !dialog(); ++i) run().frames(1);
        return dialog() != nullptr;
    }
    // Goes through the loaded scenes instead of asking for the active one, so a house ad lying
    // over the splash is found too.
    bool house_ad_loaded() {
        for (engine::Scene* s : run().engine().loaded_scenes())
            if (s->name() == "FullScreenHouseAd") return true;
        return false;
    }
    // Addresses in the order they were opened, which lets a test compare the whole list and catch
    // a second opening as well as a wrong one.
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& e : run().events("url")) out.push_back(e["url"]);
        return out;
    }
    std::string store_page() const {
        return "https://play.google.com/store/apps/details?id=" + AdIDs::NativeURL.value_or("");
    }

    /// Starts over with a run of its own (a table's next case).
    void fresh_run() {
        // The old run is destroyed before the new one is built. Assigning alone would construct
        // the new run while the old one still lives, and both would share statics such as
        // Orveclocal::Orveclocal_ins.
        run_.reset();
        // No network fills: a splash ad on screen would hold the frames timed here.
        run_ = std::make_unique<TestRun>(TestRunOptions{.ad_profile = "no-fill"});
    }
    TestRun& run() { return *run_; }
    const TestRun& run() const { return *run_; }

    std::unique_ptr<TestRun> run_ =
        std::make_unique<TestRun>(TestRunOptions{.ad_profile = "no-fill"});
};

TEST_F(PopupViewTest, TheDialogInvitesToThePromotedGameAndHoldsTheSplashUntilAnswered) {
    start(HouseAdImages::Withheld);
    ASSERT_TRUE(until_dialog());
    EXPECT_TRUE(run().logged("Native Start"));
    EXPECT_TRUE(run().logged("Native Enabled"));
    EXPECT_TRUE(run().logged(" native true"));
    // Exactly one listener means an answer is handled once; a second subscriber would start the ad
    // chain twice.
    EXPECT_EQ(platform::NativePopup::dialog_complete_subscribers(), 1u);

    const auto& d = *dialog();
    EXPECT_EQ(d.title, "New Game Available");
    // Stops the test before the next check dereferences the game name, which would be undefined on
    // an empty optional.
    ASSERT_TRUE(AdIDs::NativeGameName && AdIDs::NativeURL);
    EXPECT_EQ(d.message, "Try our new driving game: " + *AdIDs::NativeGameName);
    EXPECT_EQ(d.confirm_text, "Ok");
    EXPECT_EQ(d.cancel_text, "Cancel");
    EXPECT_EQ(d.url, store_page());
    EXPECT_TRUE(shown(run(), "Splash/NativePopup")) << "the backdrop is up behind it";

    // The splash stands still: no game time, no next ad, no exit.
    const float counted = Orveclocal::Orveclocal_ins->time;
    // Thirty seconds is longer than the 25 game seconds after which the splash leaves by its
    // timer, so a clock that still ran would show up here as a changed scene.
    run().seconds(30);
    EXPECT_EQ(run().engine().time_scale(), 0);
    EXPECT_EQ(Orveclocal::Orveclocal_ins->time, counted);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_FALSE(run().logged(kSplashInterstitialStep));
    EXPECT_EQ(run().engine().active_scene()->name(), "Splash");
}

TEST_F(PopupViewTest, EitherAnswerHidesTheBackdropAndTriesTheNextAdOneSecondLater) {
    struct Case {
        bool confirm;
        const char* logged;
        bool store_page_opens;
    };
    // Each answer needs a run of its own: the answer uses up the dialog, and the log, the opened
    // addresses and the call count are checked for that one answer.
    for (const Case c :
         {Case{true, "OK button pressed", true}, Case{false, "Cancel button pressed", false}}) {
        SCOPED_TRACE(c.logged);
        fresh_run();
        start(HouseAdImages::Withheld);
        ASSERT_TRUE(until_dialog());
        // answer() returns an empty string when it was delivered and a reason otherwise, so
        // comparing with "" also prints the reason on failure.
        ASSERT_EQ(run().native_popup().answer(c.confirm), "");
        run().frames(1);

        EXPECT_TRUE(run().logged(c.logged));
        EXPECT_EQ(dialog(), nullptr) << "disposed of";
        if (c.store_page_opens)
            EXPECT_EQ(urls(), std::vector<std::string>{store_page()});
        else
            EXPECT_TRUE(urls().empty());
        EXPECT_FALSE(shown(run(), "Splash/NativePopup"));
        EXPECT_FALSE(shown(run(), "Splash/panelhomead"));
        EXPECT_EQ(run().engine().time_scale(), 1);
        EXPECT_FALSE(run().logged(kSplashInterstitialStep)) << "not yet";

        // Just past the one-second delay. The tolerance of 0.02 below leaves room for one frame,
        // 1/60 or about 0.017 s, by which a timed step can come late.
        run().seconds(1.1);
        ASSERT_TRUE(run().logged(kSplashInterstitialStep));
        EXPECT_NEAR(log_time(run(), kSplashInterstitialStep) - log_time(run(), c.logged), 1, 0.02);
        EXPECT_EQ(seam_calls("Load_Splash_Ad"), 1);
    }
}

// The dialog is cancelled in each case and the next step follows from two switches and the image.
// The house ad needs its switch on and a stored image; failing either, the splash interstitial
// comes if StartApp is on, and the native panel if it is off.
TEST_F(PopupViewTest, AfterTheDialogTheChainGoesToTheHouseAdOnlyWhenItsImageIsStored) {
    enum class Next { HouseAd, SplashInterstitial, NativePanel };
    struct Case {
        const char* name;
        HouseAdImages images;
        std::vector<Edit> edits;
        Next next;
    };
    const Case cases[] = {
        {"house ad on, image stored", HouseAdImages::Served, {}, Next::HouseAd},
        {"house ad on, no image stored", HouseAdImages::Withheld, {}, Next::SplashInterstitial},
        {"house ad on, no image, StartApp off",
         HouseAdImages::Withheld,
         {kNoStartApp},
         Next::NativePanel},
        {"house ad off, image stored",
         HouseAdImages::Served,
         {kNoHouseAd},
         Next::SplashInterstitial},
        {"house ad and StartApp off",
         HouseAdImages::Served,
         {kNoHouseAd, kNoStartApp},
         Next::NativePanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_run();
        start(c.images, c.edits);
        ASSERT_TRUE(until_dialog());
        // The image arrives on its own schedule, so up to 120 frames are allowed for it before
        // answering. The wait also covers the cases with the house ad off: there the stored image
        // shows that the switch alone turned the ad down.
        if (c.images == HouseAdImages::Served) {
            for (int i = 0; i < 120 && !FullScreenHouseAdSeam::is_firstAvailable(); ++i)
                run().frames(1);
            ASSERT_TRUE(FullScreenHouseAdSeam::is_firstAvailable());
        }
        ASSERT_EQ(run().native_popup().answer(false), "");
        run().seconds(1.1);

        // The three outcomes are compared in both directions, so a case fails when its step is
        // missing and also when another step runs beside it.
        EXPECT_EQ(house_ad_loaded(), c.next == Next::HouseAd);
        EXPECT_EQ(run().logged(kSplashInterstitialStep), c.next == Next::SplashInterstitial);
        EXPECT_EQ(seam_calls("Load_Splash_Ad"), c.next == Next::SplashInterstitial ? 1 : 0);
        EXPECT_EQ(run().logged(kNativePanelStep), c.next == Next::NativePanel);
        if (c.next == Next::HouseAd) {
            run().frames(2);
            EXPECT_EQ(run().engine().time_scale(), 0) << "the splash waits for the player";
            EXPECT_FALSE(Orveclocal::admanagercreated);
            engine::GameObject* ad = run().find("FullScreenHouseAd");
            ASSERT_TRUE(ad);
            EXPECT_FLOAT_EQ(ad->local_scale().x, 0.8f) << "drawn as a house ad at launch";
            // Closing the house ad has to set the frozen splash going again, otherwise the
            // interstitial step checked below would not be reached.
            ASSERT_EQ(run().press("FullScreenHouseAd/Close"), "");
            run().seconds(1.6);
            EXPECT_TRUE(run().logged(kSplashInterstitialStep)) << "closed, the chain goes on";
        } else {
            EXPECT_EQ(run().engine().time_scale(), 1);
        }
        if (c.next == Next::NativePanel) {
            EXPECT_EQ(Orveclocal::ShowstartAppFlag, "no");
            EXPECT_TRUE(shown(run(), "Splash/fbnativemedium"));
        }
    }
}

TEST_F(PopupViewTest, ResultStatesOtherThanConfirmAndCancelAreIgnored) {
    start(HouseAdImages::Withheld);
    ASSERT_TRUE(until_dialog());
    // Calls the handler directly because answer() can express just confirm and cancel. The two
    // seconds that follow outlast the one-second delay, so a chain started by mistake would be
    // seen.
    for (int state : {1, 3, -1, 255}) PopupView::PopupView_ins->OnDialogPopupComplete(state);
    run().seconds(2);
    EXPECT_FALSE(run().logged("OK button pressed"));
    EXPECT_FALSE(run().logged("Cancel button pressed"));
    EXPECT_EQ(run().engine().time_scale(), 0);
    EXPECT_TRUE(shown(run(), "Splash/NativePopup"));
    EXPECT_FALSE(run().logged(kSplashInterstitialStep));

    ASSERT_EQ(run().native_popup().answer(false), "") << "the real answer still counts";
    run().seconds(1.1);
    EXPECT_TRUE(run().logged(kSplashInterstitialStep));
    EXPECT_EQ(run().native_popup().answer(false), "no dialog is open");
}

TEST_F(PopupViewTest, TheBackdropsPictureOpensTheStoreEntryAndItsCrossGivesTheTimeBack) {
    start(HouseAdImages::Withheld);
    ASSERT_TRUE(until_dialog());
    // Cleared by hand so that finding it true after the cross proves that the cross set it.
    Orveclocal::fourthcheck = false;  // the bring-up has run
    ASSERT_EQ(run().press("Splash/NativePopup/Image"), "");
    // The picture opens the market: address, unlike the dialog's Ok, which opens the https store
    // page. Time stays frozen after it, and the cross is what releases it.
    EXPECT_EQ(urls(), std::vector<std::string>{"market://details?id=" + *AdIDs::NativeURL});
    EXPECT_EQ(run().engine().time_scale(), 0);
    ASSERT_EQ(run().press("Splash/NativePopup/Cross"), "");
    EXPECT_TRUE(Orveclocal::fourthcheck);
    EXPECT_EQ(run().engine().time_scale(), 1);
}

TEST_F(PopupViewTest, WithoutAListeningPopupViewTheChainPassesTheDialogOver) {
    start(HouseAdImages::Withheld);
    // Hidden before the bring-up: nobody would hear the answer and give the time back.
    for (int i = 0; i < 10 && !PopupView::PopupView_ins; ++i) run().frames(1);
    ASSERT_NE(PopupView::PopupView_ins, nullptr);
    // Deactivating the object drops its subscription, as the zero count confirms. The chain must
    // then skip the dialog, since a dialog without a listener would leave the time scale at 0.
    run().find("PopupView")->set_active(false);
    EXPECT_EQ(platform::NativePopup::dialog_complete_subscribers(), 0u);
    run().seconds(2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(run().logged(" native true"));
    EXPECT_TRUE(run().logged(kSplashInterstitialStep));
    EXPECT_EQ(run().engine().time_scale(), 1);
}

}  // namespace
}  // namespace startup_test
