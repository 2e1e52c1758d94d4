// A whole run on the all-fill profile with AdMob and Audience Network
// steered to fill nothing: the placements' orders reach the Unity Ads,
// Chartboost, ironSource, AppLovin and StartApp adapters, and each network shows at the
// placement its place in the order gives it once those before it have nothing
// (each is steered empty while its ad is on screen, so the next request passes it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/player_steps.h"

namespace scenario {
namespace {

/// "network@placement" of each full-screen show and banner show, in order.
std::vector<std::string> shows(const TestRun& run, const std::string& format) {
    std::vector<std::string> out;
    for (const auto& e : run.events("ad"))
        if (e["op"] == "show" && e["format"] == format)
            out.push_back(e["network"].get<std::string>() + "@" +
                          (e.contains("placement") ? std::to_string(e["placement"].get<int>())
                                                   : std::string("-")));
    return out;
}

/// Steps until the `n`th interstitial is on screen, then lets `network` fill
/// nothing more: its next load, asked once this one closes, fails.
void until_interstitial(TestRun& run, size_t n, const char* network) {
    for (int i = 0; i < 60 * 60 && shows(run, "interstitial").size() < n; ++i) run.frames(1);
    ASSERT_EQ(shows(run, "interstitial").size(), n);
    ASSERT_EQ(run.ads().steer(network, "interstitial", "nofill"), "");
}

TEST(FiveNetworksPlacements, EachNetworkShowsWhereTheOrderReachesIt) {
    TestRun run({.ad_profile = "all-fill"});
    for (const char* network : {"admob", "fb"})
        for (const char* format : {"interstitial", "rewarded", "banner"})
            ASSERT_EQ(run.ads().steer(network, format, "nofill"), "");
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    run.start();
    ASSERT_TRUE(run.until_scene("Main_Menu", 60));
    run.frames(3);
    if (shown(run, "Main_Menu/PrivacyPanel")) {
        ASSERT_EQ(run.press("Main_Menu/PrivacyPanel/Close"), "");
    }
    // ironSource loads interstitials only when asked: the bring-up's pre-load, for no placement.
    std::vector<nlohmann::json> preloads;
    for (const auto& e : run.events("ad"))
        if (e["network"] == "ironsource" && e["format"] == "interstitial" && e["op"] == "load")
            preloads.push_back(e);
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_FALSE(preloads[0].contains("placement"));

    // Banners: AdMob, Audience Network, AppLovin.
    run.seconds(2);
    EXPECT_EQ(shows(run, "banner"), std::vector<std::string>{"applovin@3"});

    // The level selection's "gp" placement, once per visit however the screen is rebuilt:
    // Audience Network, AdMob, Unity Ads, Chartboost, ironSource, AppLovin.
    ASSERT_EQ(run.script("press Main_Menu/MenuPanel/Play\nuntil-scene Level_Selection 30\n"), "");
    until_interstitial(run, 1, "unityad");
    run.seconds(10);
    EXPECT_EQ(shows(run, "interstitial"), std::vector<std::string>{"unityad@1"});
    ASSERT_EQ(run.script("press Level_Selection/Penal_playerSelection/Play\n"
                         "until-scene Level_Selection 30\nseconds 10\n"),
              "");
    EXPECT_EQ(shows(run, "interstitial"), std::vector<std::string>{"unityad@1"});

    // The pause's "selection" placement: AdMob, Audience Network, Unity Ads,
    // Chartboost, ironSource, AppLovin; ironSource has the bring-up's pre-load.
    ASSERT_EQ(run.script("press Level_Selection/penal_levelselection/Levels/Level_0/Open/Button\n"
                         "until-scene Gameplay 60\nseconds 20\npress Canvas/Pause\n"),
              "");
    until_interstitial(run, 2, "chartboost");
    run.seconds(15);
    EXPECT_EQ(shows(run, "interstitial"), (std::vector<std::string>{"unityad@1", "chartboost@0"}));

    ASSERT_EQ(run.script("press Canvas/PausePanel/Resume\nseconds 5\npress Canvas/Pause\n"), "");
    until_interstitial(run, 3, "ironsource");
    run.seconds(15);
    EXPECT_EQ(shows(run, "interstitial"),
              (std::vector<std::string>{"unityad@1", "chartboost@0", "ironsource@0"}));

    // With ironSource empty too, the next pause reaches AppLovin.
    ASSERT_EQ(run.script("press Canvas/PausePanel/Resume\nseconds 5\npress Canvas/Pause\n"), "");
    until_interstitial(run, 4, "applovin");
    run.seconds(15);
    EXPECT_EQ(shows(run, "interstitial"), (std::vector<std::string>{"unityad@1", "chartboost@0",
                                                                    "ironsource@0", "applovin@0"}));

    // Nothing left in the order: the fallback's first stage is StartApp's interstitial.
    ASSERT_EQ(run.script("press Canvas/PausePanel/Resume\nseconds 5\npress Canvas/Pause\n"
                         "seconds 15\n"),
              "");
    EXPECT_EQ(shows(run, "interstitial"),
              (std::vector<std::string>{"unityad@1", "chartboost@0", "ironsource@0", "applovin@0",
                                        "startapp@-"}));
}

}  // namespace
}  // namespace scenario
