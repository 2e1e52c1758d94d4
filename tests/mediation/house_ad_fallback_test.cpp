// The house-ad fallback: StartApp, the GIF house ad and the full-screen house
// ad in turn, at most six stages a call, the next call resuming after the
// last stage tried.
#include <nlohmann/json.hpp>
#include "ads/mediation/house_ad_queries.h"
#include "tests/mediation/mediation_fixture.h"

namespace mediation_test {
namespace {

using Calls = std::vector<std::string>;

struct FallbackCase {
    const char* name;
    bool startapp_off;
    bool startapp_ready;
    bool gif;         // a GIF house ad configured and decoded
    bool fullscreen;  // a full-screen image configured and stored
    Calls journal;    // network calls of one fallback from a fresh start
    Calls shows;      // "ADShow ..." events other than "ADShow Not AT ALL"
    int stage_after;
    int counted_after;
};

// The house ads' caches as the fallback sees them, answered by the test.
struct HouseAdCaches final : GifCacheQuery, FullScreenImageQuery {
    bool gif_decoded = false;
    bool fullscreen_first = false;
    bool has_decoded_gif() const override { return gif_decoded; }
    bool is_firstAvailable() const override { return fullscreen_first; }
};

class FallbackTest : public MediationTest, public ::testing::WithParamInterface<FallbackCase> {
  protected:
    FallbackTest() {
        GifHouseAdSeam::cache = &house;
        FullScreenHouseAdSeam::store = &house;
    }
    ~FallbackTest() override {
        GifHouseAdSeam::cache = nullptr;
        FullScreenHouseAdSeam::store = nullptr;
    }
    HouseAdCaches house;

    void set_up(const FallbackCase& c) {
        OrvexAds::AD_DisableStartApp = c.startapp_off;
        nets["startapp"].interstitial = c.startapp_ready;
        OrvexAds::arlistgif = {"gif-a"};
        OrvexAds::arlistfullinster = {"full-a"};
        house.gif_decoded = c.gif;
        house.fullscreen_first = c.fullscreen;
    }
    Calls house_shows() const {
        Calls out;
        for (const auto& e : analytics())
            if (e != "ADShow Not AT ALL") out.push_back(e);
        return out;
    }
    std::vector<int> additive_loads() const {
        std::vector<int> out;
        for (const auto& e : engine.events().recorded())
            if (e["kind"] == "scene" && e["op"] == "load_additive")
                out.push_back(e["index"].get<int>());
        return out;
    }
};

TEST_P(FallbackTest, OneCallTriesTheStagesInTurn) {
    const FallbackCase& c = GetParam();
    set_up(c);
    controller->Load_BuitinInstertitial_real();
    EXPECT_EQ(nets.journal, c.journal);
    EXPECT_EQ(house_shows(), c.shows);
    EXPECT_EQ(controller->fallback_stage(), c.stage_after);
    EXPECT_EQ(controller->fallback_stages_counted(), c.counted_after);
    EXPECT_EQ(logs().front(), "static fullscreen AD");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FallbackTest,
    ::testing::Values(
        // Six stages, round the cycle twice; the bound ends the call.
        FallbackCase{"NothingAnywhere",
                     false,
                     false,
                     false,
                     false,
                     {"startapp.load_interstitial", "startapp.load_interstitial"},
                     {},
                     3,
                     0},
        FallbackCase{
            "StartAppSwitchedOffEndsTheFirstCallAtOnce", true, true, true, true, {}, {}, 1, 1},
        FallbackCase{"StartAppReady",
                     false,
                     true,
                     true,
                     true,
                     {"startapp.show_interstitial"},
                     {"ADShow StartApp"},
                     1,
                     0},
        FallbackCase{"GifAfterTheStartAppRequest",
                     false,
                     false,
                     true,
                     true,
                     {"startapp.load_interstitial", "admob.hide_banner", "applovin.hide_banner"},
                     {"ADShow Gif"},
                     2,
                     0},
        FallbackCase{"OnlyTheFullScreenImage",
                     false,
                     false,
                     false,
                     true,
                     {"startapp.load_interstitial", "admob.hide_banner", "applovin.hide_banner"},
                     {"ADShow fullscreen"},
                     3,
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallbackTest, TheHouseAdScenesAreLoadedOnTopOfTheScreen) {
    engine.register_scene(2, "GifAd", [](engine::Scene&) {});
    engine.register_scene(3, "FullScreenAd", [](engine::Scene&) {});
    OrvexAds::arlistgif = {"gif-a"};
    house.gif_decoded = true;
    OrvexAds::arlistfullinster = {"full-a"};
    house.fullscreen_first = true;
    controller->Load_BuitinInstertitial_real();  // StartApp asked, then the GIF house ad
    controller->Load_BuitinInstertitial_real();  // resumes at the full-screen image
    frames(1);
    EXPECT_EQ(additive_loads(), (std::vector<int>{2, 3}));
    EXPECT_EQ(house_shows(), (Calls{"ADShow Gif", "ADShow fullscreen"}));
}

TEST_F(FallbackTest, AConfiguredButUncachedHouseAdIsPassedOver) {
    OrvexAds::arlistgif = {"gif-a"};
    OrvexAds::arlistfullinster.clear();
    house.fullscreen_first = true;  // stored, but no longer configured
    controller->Load_BuitinInstertitial_real();
    EXPECT_TRUE(house_shows().empty());
}

TEST_F(FallbackTest, WithStartAppOffTheNextCallTriesTheGifAndEveryCallStaysBounded) {
    OrvexAds::AD_DisableStartApp = true;
    controller->Load_BuitinInstertitial_real();
    EXPECT_EQ(controller->fallback_stage(), 1);
    OrvexAds::arlistgif = {"gif-a"};
    house.gif_decoded = true;
    controller->Load_BuitinInstertitial_real();
    EXPECT_EQ(house_shows(), Calls{"ADShow Gif"});

    // Nothing at all from here on: every call ends, each after at most six stages,
    // and the stage count never runs past one over the bound.
    house.gif_decoded = false;
    for (int call = 0; call < 40; ++call) {
        const int before = events_named("ADShow Not AT ALL");
        controller->Load_BuitinInstertitial_real();
        EXPECT_LE(events_named("ADShow Not AT ALL") - before, 3) << "call " << call;
        EXPECT_LE(controller->fallback_stages_counted(), 7) << "call " << call;
    }
    EXPECT_TRUE(calls("startapp").empty()) << "StartApp is never asked while switched off";
}

TEST_F(MediationTest, RaisingCrossbtnCallsEverySubscriberOnceAndNothingWithoutOne) {
    AdsMainManagerController::raise_fullinster_crossbtn_Event();  // nobody listens
    std::vector<std::string> heard;
    int a = 0, b = 0;
    AdsMainManagerController::crossbtn.subscribe(&a, [&](const void* sender, const AdEventArgs&) {
        heard.push_back(sender ? "a:sender" : "a");
    });
    AdsMainManagerController::crossbtn.subscribe(&b, [&](const void*, const AdEventArgs&) {
        heard.push_back("b");
        AdsMainManagerController::crossbtn.unsubscribe(&b);  // leaving while called
    });
    AdsMainManagerController::raise_fullinster_crossbtn_Event();
    AdsMainManagerController::crossbtn.unsubscribe(&b);  // not subscribed any more: no change
    AdsMainManagerController::raise_fullinster_crossbtn_Event();
    AdsMainManagerController::crossbtn.unsubscribe(&a);
    AdsMainManagerController::raise_fullinster_crossbtn_Event();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));
}

}  // namespace
}  // namespace mediation_test
