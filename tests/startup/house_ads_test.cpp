// The house ads in a whole run over the sample server: the full-screen house
// ad at launch, and the GIF and full-screen house ads the mediation fallback
// opens over the main menu, with what their buttons give back to the screen.
#include "ads/crosspromo/full_inster_image_controller.h"
#include "ads/crosspromo/full_inster_image_saver.h"
#include "ads/crosspromo/my_gif_handler.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/startup/orveclocal.h"
#include "tests/startup/startup_fixture.h"

namespace startup_test {
namespace {

class HouseAds : public ::testing::Test {
  protected:
    // The served files have to be in place before start_with_consent() sets the run going. A test
    // that needs one answer changed repeats these three calls and puts its change before the last
    // one.
    void start() {
        ship_files(run);
        serve_samples(run, kAssets + "/server", HouseAdImages::Served);
        start_with_consent(run);
    }
    // Searches all loaded scenes, because a house ad is loaded on top of another scene and does
    // not become the active one: at launch the active scene is still Splash.
    bool loaded(const std::string& name) {
        for (engine::Scene* s : run.engine().loaded_scenes())
            if (s->name() == name) return true;
        return false;
    }
    // Counts 60 frames to a second, so the default waits for at most 1800 frames and a limit of 1
    // for 60. The scene is checked before each frame, so one that is already loaded costs no
    // frames.
    bool until_loaded(const std::string& name, double max_seconds = 30) {
        for (int i = 0; i < max_seconds * 60 && !loaded(name); ++i) run.frames(1);
        return loaded(name);
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& e : run.events("url")) out.push_back(e["url"]);
        return out;
    }
    /// The full-screen images in the data folder.
    std::vector<fs::path> full_screen_images() const {
        // The cached pictures are recognised by "%fullinster" in their file names; other files in
        // the data folder are left out.
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(run.data_dir()))
            if (e.path().filename().string().find("%fullinster") != std::string::npos)
                out.push_back(e.path());
        return out;
    }
    /// Counts the crossbtn events raised from now on.
    void count_crossings() {
        // Crossings raised before this call are not counted, so its place in a test matters: call
        // it after earlier ads are closed and before the action being checked.
        AdsMainManagerController::crossbtn.subscribe(
            this, [this](const void*, const AdEventArgs&) { ++crossings; });
    }
    // No network fills: the house ads are what the fallback finds, StartApp included.
    TestRun run{{.ad_profile = "no-fill"}};
    int crossings = 0;
};

TEST_F(HouseAds, TheFullScreenHouseAdGreetsThePlayerAtLaunchOnceItsImageIsCached) {
    start();
    ASSERT_TRUE(until_loaded("FullScreenHouseAd"));
    EXPECT_EQ(run.engine().active_scene()->name(), "Splash");
    run.frames(2);
    EXPECT_TRUE(run.logged("HomeAd Called"));
    EXPECT_EQ(run.engine().time_scale(), 0) << "the splash waits for the player";
    engine::GameObject* ad = run.find("FullScreenHouseAd");
    ASSERT_TRUE(ad);
    EXPECT_FLOAT_EQ(ad->local_scale().x, 0.8f) << "at launch the ad is drawn smaller";
    EXPECT_TRUE(FullInster_ImageController::HomeadIsShowing);
    auto* image = run.find("FullScreenHouseAd/Image")->get_component<engine::Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture->width(), 960) << "the sample picture";

    count_crossings();
    // Closing has to undo everything the ad held back: its scene goes, time runs again, the
    // showing flag drops, and the start-up chain continues to the menu.
    ASSERT_EQ(run.press("FullScreenHouseAd/Close"), "");
    run.frames(1);
    EXPECT_FALSE(loaded("FullScreenHouseAd"));
    EXPECT_EQ(run.engine().time_scale(), 1);
    EXPECT_FALSE(FullInster_ImageController::HomeadIsShowing);
    EXPECT_EQ(Orveclocal::ShowstartAppFlag, "yes");
    EXPECT_TRUE(Orveclocal::fbNativeCalled) << "the start-up chain goes on";
    EXPECT_EQ(crossings, 1);
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
}

TEST_F(HouseAds, TheFallbackOpensTheGifAndTheFullScreenHouseAdsOverTheMenu) {
    start();
    ASSERT_TRUE(until_loaded("FullScreenHouseAd"));
    run.frames(2);
    ASSERT_EQ(run.press("FullScreenHouseAd/Close"), "");
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    run.seconds(1);
    ASSERT_TRUE(MyGifHandler::instance);
    EXPECT_EQ(MyGifHandler::instance->Gifs.allGifs.size(), 10u) << "every sample GIF decoded";
    AdsMainManagerController& mediation = *AdsMainManagerController::instance;

    mediation.Load_BuitinInstertitial_real();  // StartApp has nothing: the GIF house ad
    ASSERT_TRUE(until_loaded("GifHouseAd", 1));
    run.frames(1);
    auto* gif = run.find("GifHouseAd/Gif")->get_component<engine::Image>();
    EXPECT_TRUE(gif->enabled() && gif->sprite) << "a GIF plays";
    // Subscribing only now leaves out the launch ad closed earlier, so the GIF ad's close is the
    // first crossing counted.
    count_crossings();
    ASSERT_EQ(run.press("GifHouseAd/Close"), "");
    run.frames(1);
    EXPECT_FALSE(loaded("GifHouseAd"));
    EXPECT_EQ(crossings, 1);

    mediation.Load_BuitinInstertitial_real();  // the next stage: the full-screen house ad
    ASSERT_TRUE(until_loaded("FullScreenHouseAd", 1));
    run.frames(2);
    EXPECT_FLOAT_EQ(run.find("FullScreenHouseAd")->local_scale().x, 1) << "after launch: full size";
    // Pressing the picture instead of Close opens a store page and also closes the ad. The count
    // stays at the 1 left by the GIF ad.
    ASSERT_EQ(run.press("FullScreenHouseAd/Image"), "");
    run.frames(1);
    EXPECT_FALSE(loaded("FullScreenHouseAd"));
    ASSERT_FALSE(urls().empty());
    EXPECT_EQ(urls().back().rfind("market://details?id=com.zebgames.", 0), 0u) << urls().back();
    EXPECT_EQ(crossings, 1) << "a tap raises no crossbtn";
}

TEST_F(HouseAds, WithoutTheFirstImageTheLaunchGoesOnWithoutTheHouseAd) {
    ship_files(run);
    serve_samples(run, kAssets + "/server", HouseAdImages::Served);
    // Registered after the samples and before the launch, so this one picture fails while the rest
    // are still served.
    run.web().fail(kServer + "promo/full/com.zebgames.truck.parking.jpg", "cannot connect");
    start_with_consent(run);
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    EXPECT_FALSE(run.logged("HomeAd Called"));
    EXPECT_TRUE(run.logged("Internet not connected-- couldnot find icon"));
    // Goes through every recorded scene event, so an ad that opened briefly and closed again would
    // be caught as well.
    for (const auto& e : run.events("scene")) EXPECT_NE(e["name"], "FullScreenHouseAd");
}

// A picture can break on disk after the preloader has checked it; the launch must not wait
// for a house ad that has nothing to show.
TEST_F(HouseAds, ALaunchHouseAdThatCannotDrawGivesTheTimeBackAndTheStartUpGoesOn) {
    start();
    // Waits up to 600 frames, ten seconds, for the preloader to finish. The pictures must be
    // broken after that and before the ad opens, which the assertions below confirm.
    for (int i = 0; i < 600 && !(FuLLInster_ImageSaver::instance &&
                                 FuLLInster_ImageSaver::instance->is_iterationdone());
         ++i)
        run.frames(1);
    ASSERT_TRUE(FuLLInster_ImageSaver::instance->is_iterationdone());
    ASSERT_FALSE(loaded("FullScreenHouseAd"));
    ASSERT_EQ(full_screen_images().size(), 10u);
    // All ten files are overwritten, so whichever picture the ad picks cannot be drawn.
    for (const auto& file : full_screen_images()) write_file(file, "broken on disk");
    // Subscribed before the ad opens, because here the crossing comes from the ad giving up and
    // not from a button press.
    count_crossings();
    ASSERT_TRUE(until_loaded("FullScreenHouseAd"));
    run.frames(2);

    EXPECT_TRUE(run.logged("this run"));
    EXPECT_FALSE(loaded("FullScreenHouseAd"));
    EXPECT_EQ(run.engine().time_scale(), 1);
    EXPECT_FALSE(FullInster_ImageController::HomeadIsShowing);
    EXPECT_EQ(crossings, 1) << "the banners come back as after a close";
    // One file fewer, 9 of 10: only the picture the ad tried is deleted, although the others are
    // broken too.
    EXPECT_EQ(full_screen_images().size(), 9u) << "the cached file found no picture goes";
    EXPECT_TRUE(Orveclocal::fbNativeCalled) << "the start-up chain goes on";
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    // The menu arrives at about 26 seconds, so the failed ad must not have held the start-up timer
    // back.
    EXPECT_NEAR(scene_time(run, "Main_Menu"), 26, 0.1) << "the timer kept counting";
}

TEST_F(HouseAds, EveryHouseAdOfTheRunDrawsAPictureThatIsCachedAndDecodes) {
    ship_files(run);
    serve_samples(run, kAssets + "/server", HouseAdImages::Served);
    // The server answers, but with text in place of an image, so the download succeeds and only
    // decoding can reveal the bad picture.
    run.web().respond(kServer + "promo/full/com.zebgames.fire.truck.jpg", "not a picture");
    start_with_consent(run);
    ASSERT_TRUE(until_loaded("FullScreenHouseAd"));
    run.frames(2);
    ASSERT_EQ(run.press("FullScreenHouseAd/Close"), "");
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    ASSERT_TRUE(FuLLInster_ImageSaver::instance->is_iterationdone());
    // Opens the ad scene directly 40 times, far more often than there are pictures, so a bad one
    // left in the selection has many chances to appear. Each ad is closed before the next, or
    // until_loaded() would find the old scene.
    for (int shown = 0; shown < 40; ++shown) {
        SCOPED_TRACE(shown);
        run.engine().load_scene_additive(FullInster_ImageController::kSceneIndex);
        ASSERT_TRUE(until_loaded("FullScreenHouseAd", 1));
        run.frames(2);
        ASSERT_TRUE(FullInster_ImageController::HomeadIsShowing);
        auto* image = run.find("FullScreenHouseAd/Image")->get_component<engine::Image>();
        ASSERT_TRUE(image->sprite);
        ASSERT_EQ(run.press("FullScreenHouseAd/Close"), "");
        run.frames(1);
    }
    // This is the log text that the test with broken files expects, so its absence means that no
    // ad here failed to draw.
    EXPECT_FALSE(run.logged("this run"));
    EXPECT_EQ(run.web().request_count(kServer + "promo/full/com.zebgames.fire.truck.jpg"), 1)
        << "the picture the server answered wrongly is never picked";
}

TEST_F(HouseAds, AScriptClosesTheLaunchHouseAdAndTapsTheMenuWidgets) {
    start();
    // The script returns an empty string when every step succeeds; anything else is shown by the
    // failed comparison.
    EXPECT_EQ(run.script(R"(# the house ad at launch, then the menu's widgets
until-log "HomeAd Called" 30
frames 2
press FullScreenHouseAd/Close
until-scene Main_Menu 40
seconds 1
press Main_Menu/CrossPromoIcon/Icon
press Main_Menu/CrossPromoGif
press Main_Menu/CrossPromoIcon/Icon/Close
seconds 10
)"),
              "");
    const auto opened = urls();
    // One page comes from the icon and one from the GIF. Closing the launch ad and closing the
    // icon open none.
    ASSERT_EQ(opened.size(), 2u);
    for (const auto& u : opened)
        EXPECT_EQ(u.rfind("market://details?id=com.zebgames.", 0), 0u) << u;
    EXPECT_FALSE(shown(run, "Main_Menu/CrossPromoIcon/Icon")) << "closed for 11 s";
    // The script already waited 10 seconds after the icon was closed. Another 1.5 makes 11.5, just
    // past the 11 seconds for which it stays hidden.
    run.seconds(1.5);
    EXPECT_TRUE(shown(run, "Main_Menu/CrossPromoIcon/Icon"));
}

}  // namespace
}  // namespace startup_test
