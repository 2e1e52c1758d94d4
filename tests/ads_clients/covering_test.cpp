// A full-screen ad in front of the game: the run's frames stand still while
// real time passes, and a run script steers the networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/support/test_run.h"

namespace {

using namespace platform::ads;

// Each test runs the engine without the game, under an ad profile chosen by name, and takes the
// simulated ad clients from the engine's services. Loads and shows are answered through listeners
// while the run is stepped with frames or seconds, so a test must let time pass before it checks a
// callback. Script lines change how a network answers; an empty string from script means the lines
// were accepted, other text is the error. The listeners write to locals of the test by reference.
testkit::TestRunOptions bare(const char* profile) {
    testkit::TestRunOptions o;
    o.game = false;
    o.ad_profile = profile;
    return o;
}

TEST(AdCovering, TheGameStandsStillUnderAnInterstitialWhileRealTimePasses) {
    testkit::TestRun run(bare("all-fill"));
    run.start();
    run.frames(2);
    AdmobClient& admob = *run.engine().services().ads.admob;
    auto ad = admob.create_interstitial("unit");
    bool loaded = false;
    AdListener l;
    l.loaded = [&] { loaded = true; };
    ad->set_listener(l);
    ad->load(AdRequest{Consent::Personalized, 0});
    // Stops at the first frame after the callback and gives up after 120, so a load that is never
    // answered fails the assertion below instead of hanging.
    for (int i = 0; i < 120 && !loaded; ++i) run.frames(1);
    ASSERT_TRUE(loaded);

    ad->show(AdRequest{Consent::Personalized, 0});
    const long frame = run.engine().frame_count();
    const double game_time = run.engine().time();
    const double real_time = run.engine().real_time();
    // Three seconds end halfway through the 6 s ad, so it still covers the game here; the four
    // below bring the total to 7 s, past its end.
    run.seconds(3);
    EXPECT_EQ(run.engine().frame_count(), frame) << "no frame runs under the ad";
    EXPECT_EQ(run.engine().time(), game_time) << "no game time passes";
    EXPECT_NEAR(run.engine().real_time(), real_time + 3, 0.05) << "real time passes";
    run.seconds(4);  // the all-fill interstitial shows for 6 s
    EXPECT_FALSE(run.ads().covering());
    EXPECT_GT(run.engine().frame_count(), frame);
    // The last ad event must be the closing one, stamped on the real clock 6 s after the show.
    const auto closed = run.events("ad").back();
    EXPECT_EQ(closed["op"], "closed");
    EXPECT_NEAR(closed["rt"].get<double>(), real_time + 6, 0.05);
}

TEST(AdCovering, TheAdsCommandSteersOneNetworkAndFormat) {
    testkit::TestRun run(bare("all-fill"));
    run.start();
    AudienceNetworkClient& fb = *run.engine().services().ads.audience_network;
    auto banner = fb.create_banner_view("fb-banner");
    auto inter = fb.create_interstitial("fb-inter");
    std::vector<std::string> heard;
    AdListener b;
    b.loaded = [&] { heard.push_back("banner loaded"); };
    b.failed = [&](const std::string&) { heard.push_back("banner failed"); };
    banner->set_listener(b);
    AdListener i;
    i.loaded = [&] { heard.push_back("interstitial loaded"); };
    i.failed = [&](const std::string&) { heard.push_back("interstitial failed"); };
    inter->set_listener(FbInterstitialAd::Listener{i, {}});

    // Only the banner is overridden; the interstitial keeps the all-fill profile and must still
    // load.
    ASSERT_EQ(run.script("ads fb banner nofill\n"), "");
    banner->load({});
    inter->load({});
    run.seconds(2);
    ASSERT_EQ(run.script("ads fb banner default\n"), "");
    banner->load({});
    run.seconds(2);
    // The sort needs at least two entries, so the count is asserted first.
    ASSERT_EQ(heard.size(), 3u);
    std::sort(heard.begin(), heard.begin() + 2);  // the first two answer in the same second
    EXPECT_EQ(heard,
              (std::vector<std::string>{"banner failed", "interstitial loaded", "banner loaded"}));
}

TEST(AdCovering, TheAdsCommandDecidesAVideosOutcome) {
    testkit::TestRun run(bare("default"));
    run.start();
    AdmobRewardedVideo& video = run.engine().services().ads.admob->rewarded_video();
    int rewards = 0;
    AdListener l;
    l.rewarded = [&] { ++rewards; };
    video.set_listener(l);
    for (const char* how : {"complete", "skip"}) {
        SCOPED_TRACE(how);
        // The first line makes the load certain, the second decides how the video ends and must
        // leave that fill in place.
        ASSERT_EQ(
            run.script(std::string("ads admob rewarded fill\nads admob rewarded ") + how + "\n"),
            "");
        // The count runs on across both rounds, so each one is judged by its difference; a doubled
        // reward would give 2 and fail.
        const int before = rewards;
        video.load({}, "admob-video");
        run.seconds(5);
        ASSERT_TRUE(video.is_loaded());
        video.show({});
        run.seconds(40);
        EXPECT_EQ(rewards - before, std::string(how) == "complete" ? 1 : 0);
    }
}

TEST(AdCovering, ABadAdsLineStopsTheScriptWithItsLineNumber) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"ads admob interstitial", "ads takes a network"},
        {"ads adcolony interstitial fill", "unknown ad network: adcolony"},
        {"ads admob video fill", "unknown ad format: video"},
        {"ads admob banner always", "ads takes fill, nofill or default"},
        {"ads admob interstitial skip", "skip steers rewarded videos only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testkit::TestRun run(bare("all-fill"));
        run.start();
        std::string why = run.script(std::string("frames 1\n") + c.line + "\n");
        EXPECT_NE(why.find("line 2: "), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

}  // namespace
