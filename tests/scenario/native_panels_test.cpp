// The native ad panels in a whole run over the sample server with every network filling: the
// splash panel's ad keeps the splash up longer, and the mission's pause panel shows a native
// ad with the screen's buttons locked around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/startup/startup_fixture.h"

namespace native_panels_scenario {
namespace {

using namespace startup_test;
using EncryptStringSample::StringCipher;
using nlohmann::json;

// The sample server with its full document changed so that the splash's native ad comes from
// Audience Network (the shipped one lets AdMob's big banner lead there).
void serve_with_splash_native(TestRun& run) {
    serve_samples(run);
    std::string plain =
        StringCipher::Decrypt(read_file(kAssets + "/server/config/BusSim_full.xml"), passphrase());
    for (auto [from, to] :
         {std::pair{"NativeAdOrderSplash=\"admob,fb\"", "NativeAdOrderSplash=\"fb,admob\""},
          {"FBSplashFill=\"false\"", "FBSplashFill=\"true\""},
          // Nobody answers the new-game dialog here, and it holds the splash while it is up.
          {"AD_NativePopup=\"true\"", "AD_NativePopup=\"false\""}}) {
        const auto at = plain.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        plain.replace(at, std::string(from).size(), to);
    }
    run.web().respond(kFullUrl, StringCipher::Encrypt(plain, passphrase()));
}

std::vector<json> native_events(const TestRun& run, const std::string& op, int placement) {
    std::vector<json> out;
    for (const json& e : run.events("ad"))
        if (e["format"] == "native" && e["op"] == op && e.value("placement", -1) == placement)
            out.push_back(e);
    return out;
}

TEST(NativePanels, TheSplashAndThePausePanelShowANativeAdInAnAllFillRun) {
    TestRun run({.ad_profile = "all-fill"});
    ship_files(run);
    serve_with_splash_native(run);
    start_with_consent(run);
    ASSERT_EQ(run.script("until-log \"loading Native called . . . . . . . . .\" 30\nseconds 3\n"),
              "");

    // The splash: an Audience Network native ad in the first panel.
    ASSERT_EQ(native_events(run, "loaded", 6).size(), 1u);
    EXPECT_TRUE(shown(run, "Splash/fbnativemedium/NativeAd/AdvertiserName"));
    EXPECT_EQ(text_of(run, "Splash/fbnativemedium/NativeAd/CallToAction/Text"), "Install Now");
    EXPECT_FALSE(shown(run, "Splash/fbnativemedium/NativeAd/GifSplash"));
    EXPECT_FALSE(shown(run, "Splash/fbnativesmall")) << "the second panel is for a failure";
    ASSERT_TRUE(run.until_scene("Main_Menu", 90));
    // Its ad added 8 s when it loaded and 8 s more when it was declared a success.
    EXPECT_GT(log_time(run, "nextscene"), 25 + 16 - 1);
    EXPECT_EQ(native_events(run, "closed", 6).size(), 1u) << "the splash's ad goes with it";

    // The pause panel of the first mission.
    run.frames(3);
    if (shown(run, "Main_Menu/PrivacyPanel")) {
        ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    }
    ASSERT_EQ(
        run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 60\nframes 2\n"
                   "press Level_Selection/Penal_playerSelection/Play\n"
                   "until-scene Level_Selection 60\nframes 2\n"
                   "press Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
                   "until-scene Gameplay 60\nseconds 10\npress Canvas/Pause\n"),
        "");
    // The pause's interstitial covers the game first; the panel's wait ends after it.
    for (int i = 0; i < 300 && native_events(run, "loaded", 7).empty(); ++i)
        ASSERT_EQ(run.script("seconds 0.1\n"), "");
    ASSERT_EQ(native_events(run, "loaded", 7).size(), 1u);
    EXPECT_TRUE(shown(run, "Canvas/PausePanel/NativeAd/Body"));
    EXPECT_NE(run.press("Canvas/PausePanel/Resume"), "") << "the screen's buttons are locked";
    ASSERT_EQ(run.script("seconds 8\n"), "");
    EXPECT_EQ(run.press("Canvas/PausePanel/Resume"), "") << "and given back";
    EXPECT_FALSE(shown(run, "Canvas/PausePanel"));
    EXPECT_EQ(native_events(run, "closed", 7).size(), 1u) << "the pause panel's ad goes with it";
}

TEST(NativePanels, ASplashAdThatFailsEverywhereHandsOverToTheSecondPanelAndItsGif) {
    TestRun run({.ad_profile = "all-fill"});
    for (const char* format : {"native", "banner"})
        ASSERT_EQ(
            run.ads().steer(format == std::string("native") ? "fb" : "admob", format, "nofill"),
            "");
    ship_files(run);
    serve_with_splash_native(run);
    start_with_consent(run);
    ASSERT_TRUE(run.until_scene("Main_Menu", 90));

    EXPECT_EQ(native_events(run, "failed", 6).size(), 3u) << "the whole identifier chain";
    EXPECT_TRUE(run.logged("request to big banner")) << "the big banner had its turn";
    // The second panel comes up; its kind shows the house GIF at once and keeps the splash 5 s.
    bool gif = false;
    for (const json& e : run.events("object"))
        gif |= e["path"] == "Splash/fbnativesmall/NativeAd/GifSplash" && e["active"] == true;
    EXPECT_TRUE(gif);
    EXPECT_GE(log_time(run, "nextscene"), 25 + 5);
}

}  // namespace
}  // namespace native_panels_scenario
