// The simulated networks' ads drawn over the game, as the window and the
// screenshots show them, and the presses a full-screen ad takes.
#include "frontend/ad_overlay.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "frontend/screenshot.h"
#include "host/ads/simulated_ad_networks.h"
#include "platform/media/png.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using frontend::ad_close_rect;
using frontend::banner_rect;
using host::ads::AdProfile;
using host::ads::BannerSpot;
using host::ads::Network;
using platform::ads::AdFormat;
using platform::ads::AdmobAdPosition;
using platform::ads::AdmobAdSize;
using platform::ads::AdRequest;

constexpr double kShow = 10;  // seconds every ad of the profile is on screen

// Every format of every network fills, and with equal bounds the latency is exactly half a second.
// That is why a single networks.step(1) after a load is enough for an ad to be ready.
AdProfile filling() {
    AdProfile p = AdProfile::empty();
    for (auto& n : p.networks)
        for (auto& f : n.formats) {
            f.fill = 1;
            f.latency_min = f.latency_max = 0.5;
            f.show_seconds = kShow;
        }
    return p;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not.
bool inside(const frontend::CanvasRect& r, float x, float y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// The game is one green rectangle over the whole 1280 by 720 canvas, so a green pixel is the game
// showing through and another colour is something drawn over it. The clients go into the services
// before the scene is built, so the engine and the tests share one simulation.
class AdOverlayTest : public RenderTest {
  protected:
    AdOverlayTest() {
        services.ads = networks.clients();
        build([](engine::Scene& s) {
            element(s, "Game", 0, 0, 1280, 720).add_component<engine::Image>(kEngineGreen);
        });
    }
    host::ads::AdSimulation& sim() { return networks.simulation(); }

    /// Loads and shows an AdMob interstitial or rewarded video, `seconds` ago.
    void show_full_screen(AdFormat format, double seconds) {
        if (format == AdFormat::Interstitial) {
            // Held in a member because the ad stays on screen after this function returns.
            interstitial = networks.clients().admob->create_interstitial("unit");
            interstitial->load({});
            networks.step(1);
            interstitial->show(AdRequest{{}, 0});
        } else {
            auto& video = networks.clients().admob->rewarded_video();
            video.load({}, "unit");
            networks.step(1);
            video.show(AdRequest{{}, 4});
        }
        // Time is counted from the show, not from the load, so on return the ad has been up for
        // exactly the seconds asked for.
        networks.step(seconds);
    }
    void draw_all() {
        // The game goes first and the ads over it with the same painter; the other way round the
        // game would cover them.
        draw();
        frontend::draw_ads(canvas.renderer().painter(), sim());
    }

    // Declared before the interstitial, so it is destroyed after it, and it is ready when the
    // constructor's body asks for the clients.
    host::ads::SimulatedAdNetworks networks{nullptr, filling(), 7};
    std::unique_ptr<platform::ads::AdmobInterstitial> interstitial;
};

TEST_F(AdOverlayTest, BannersAreStripsAtTheirSpotsAndLeaveTheRestOfTheGameVisible) {
    struct Case {
        AdmobAdSize size;
        AdmobAdPosition position;
        BannerSpot spot;
        bool rectangle;
    };
    const Case cases[] = {
        {AdmobAdSize::Banner, AdmobAdPosition::Bottom, BannerSpot::Bottom, false},
        {AdmobAdSize::SmartBanner, AdmobAdPosition::Top, BannerSpot::Top, false},
        {AdmobAdSize::MediumRectangle, AdmobAdPosition::TopLeft, BannerSpot::TopLeft, true},
        {AdmobAdSize::MediumRectangle, AdmobAdPosition::TopRight, BannerSpot::TopRight, true},
    };
    // Each case hides and destroys its view at the end, which is what lets the next one expect
    // exactly one banner on screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.spot));
        auto view = networks.clients().admob->create_banner_view("unit", c.size, c.position);
        view->set_listener({});
        view->load({});
        networks.step(1);  // a view shows itself once loaded
        auto on_screen = sim().banners_on_screen();
        ASSERT_EQ(on_screen.size(), 1u);
        EXPECT_EQ(on_screen[0].spot, c.spot);
        EXPECT_EQ(on_screen[0].medium_rectangle, c.rectangle);

        draw_all();
        // The probe is half way along the banner and four pixels above its lower edge. The same
        // point is read again after the hide, where it must be green.
        const frontend::CanvasRect r = banner_rect(c.spot, c.rectangle);
        EXPECT_FALSE(same_rgb(at(r.x + r.w / 2, r.y + r.h - 4), kGreen, 8)) << "the strip";
        EXPECT_TRUE(same_rgb(at(640, 360), kGreen)) << "the game beside it";
        // The green centre above proves something only if the banner does not reach it.
        EXPECT_FALSE(inside(r, 640, 360));

        view->hide();
        draw_all();
        EXPECT_TRUE(same_rgb(at(r.x + r.w / 2, r.y + r.h - 4), kGreen)) << "hidden: gone";
        view->destroy();
    }
    // Strips span the middle of their edge; rectangles sit in their corner.
    EXPECT_EQ(banner_rect(BannerSpot::Top, false).y, 0);
    EXPECT_EQ(banner_rect(BannerSpot::Bottom, false).y + banner_rect(BannerSpot::Bottom, false).h,
              720);
    EXPECT_EQ(banner_rect(BannerSpot::TopLeft, true).x, 0);
    EXPECT_EQ(banner_rect(BannerSpot::TopRight, true).x + banner_rect(BannerSpot::TopRight, true).w,
              1280);
}

// The two banners are expected in the order they were shown, Audience Network's first. Its
// position of 0, 0 counts as the top strip, and AppLovin's centre and bottom constants as the
// bottom one.
TEST_F(AdOverlayTest, OtherNetworksBannersAreDrawnWhereTheirLibrariesPutThem) {
    auto fb = networks.clients().audience_network->create_banner_view("fb-unit");
    fb->load({});
    networks.step(1);
    fb->show(0, 0, {});
    networks.clients().applovin->show_banner(platform::ads::AppLovinClient::kCentre,
                                             platform::ads::AppLovinClient::kBottom, {});
    networks.step(1);
    auto on_screen = sim().banners_on_screen();
    ASSERT_EQ(on_screen.size(), 2u);
    EXPECT_EQ(on_screen[0].network, Network::AudienceNetwork);
    EXPECT_EQ(on_screen[0].spot, BannerSpot::Top);
    EXPECT_EQ(on_screen[1].network, Network::AppLovin);
    EXPECT_EQ(on_screen[1].spot, BannerSpot::Bottom);
}

TEST_F(AdOverlayTest, AnInterstitialCoversTheGameAndOffersItsCloseAfterAFewSeconds) {
    show_full_screen(AdFormat::Interstitial, 1);
    // One second in, the ad is up but its close is not yet offered; the later step adds the full
    // waiting time, which has to stay below kShow or the ad would end by itself.
    auto ad = frontend::full_screen_ad(sim());
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->network, Network::Admob);
    EXPECT_EQ(ad->placement, 0);
    EXPECT_FALSE(ad->close_offered);

    draw_all();
    EXPECT_FALSE(same_rgb(at(40, 40), kGreen, 8)) << "no part of the game shows";
    EXPECT_FALSE(same_rgb(at(640, 360), kGreen, 8));
    const frontend::CanvasRect close = ad_close_rect();
    // Remembered from before the close is offered, so that a change of colour at this point shows
    // the close has been drawn.
    const SDL_Color before = at(close.x + 4, close.y + 4);

    // A press on the close's place before it is offered stays with the ad.
    EXPECT_TRUE(frontend::press_ads(sim(), close.x + 4, close.y + 4));
    // A step of zero lets the simulation act on the press without time passing, so whatever
    // changes is the work of the press and not of the clock.
    networks.step(0);
    EXPECT_TRUE(sim().covering());

    networks.step(frontend::kInterstitialCloseAfter);
    ASSERT_TRUE(frontend::full_screen_ad(sim())->close_offered);
    draw_all();
    EXPECT_FALSE(same_rgb(at(close.x + 4, close.y + 4), before, 8)) << "the close is drawn";
    EXPECT_TRUE(frontend::press_ads(sim(), close.x + 4, close.y + 4));
    networks.step(0);
    EXPECT_FALSE(sim().covering());
    // The return value says who gets the press: true when the ad took it, even if nothing closed,
    // and false when it is the game's.
    EXPECT_FALSE(frontend::press_ads(sim(), 640, 360)) << "without an ad the game takes presses";
    draw_all();
    EXPECT_TRUE(same_rgb(at(640, 360), kGreen));
}

TEST_F(AdOverlayTest, KeysUnderAFullScreenAdAreItsOwnAndTheBackKeyClosesItOnceItMayBeClosed) {
    struct Case {
        const char* name;
        AdFormat format;
        double on_screen;
        bool back_key;
        bool closes;
    };
    // The cases at 2.9 and 4.5 seconds are just too early, while those using the constants
    // themselves land exactly on the limit, which must already count as closable.
    const Case cases[] = {
        {"back before an interstitial's close is offered", AdFormat::Interstitial, 2.9, true,
         false},
        {"back once it is offered", AdFormat::Interstitial, frontend::kInterstitialCloseAfter, true,
         true},
        {"another key", AdFormat::Interstitial, 4, false, false},
        {"back during a video's first seconds", AdFormat::Rewarded, 4.5, true, false},
        {"back once a video may be closed", AdFormat::Rewarded, frontend::kRewardedCloseAfter,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show_full_screen(c.format, c.on_screen);
        ASSERT_TRUE(sim().covering());
        // The ad takes the key in every case, also when it does not close; only the covering check
        // below tells the two apart.
        EXPECT_TRUE(frontend::key_ads(sim(), c.back_key)) << "the key went to the game";
        networks.step(0);
        // An ad that stayed is then run to its end in steps of a second, so the next case starts
        // with nothing on screen.
        EXPECT_EQ(sim().covering(), !c.closes);
        while (sim().covering()) networks.step(1);
    }
    EXPECT_FALSE(frontend::key_ads(sim(), true)) << "without an ad the game takes its keys";
}

TEST_F(AdOverlayTest, ARewardedVideoShowsItsProgressAndAnEarlyCloseForfeitsTheReward) {
    show_full_screen(AdFormat::Rewarded, kShow / 4);
    auto ad = frontend::full_screen_ad(sim());
    ASSERT_TRUE(ad);
    // A quarter of the ten seconds is 2.5 seconds played, hence 0.25.
    EXPECT_NEAR(ad->progress(), 0.25, 1e-9);
    EXPECT_FALSE(ad->close_offered);

    // The bar fills from its left end as far as the video has played.
    auto filled_at = [&](float fraction) -> bool {
        // The bar runs 840 pixels from x = 220. A column at 2% of its width is searched downwards
        // for yellow, which finds the bar's row, and the same row is then read at the fraction
        // asked for. A quarter played ends at x = 430, so 0.2 (x = 388) is filled and 0.5 (x =
        // 640) is not.
        draw_all();
        // Scan the card's lower part for the bar's yellow at `fraction` of its width.
        for (float y = 500; y < 620; y += 2)
            if (same_rgb(at(220 + 840 * 0.02f, y), SDL_Color{250, 196, 40, 255}, 8))
                return same_rgb(at(220 + 840 * fraction, y), SDL_Color{250, 196, 40, 255}, 8);
        ADD_FAILURE() << "no progress bar drawn";
        return false;
    };
    EXPECT_TRUE(filled_at(0.2f));
    EXPECT_FALSE(filled_at(0.5f));
    networks.step(kShow / 2);  // three quarters played
    EXPECT_TRUE(filled_at(0.7f));
    EXPECT_FALSE(filled_at(0.85f));

    ASSERT_TRUE(frontend::full_screen_ad(sim())->close_offered);
    const frontend::CanvasRect close = ad_close_rect();
    // Taken while the video is still up: once it closes there is no cover to ask, but its outcome
    // is still looked up by this value.
    const auto video = sim().cover()->ad;
    frontend::press_ads(sim(), close.x + 4, close.y + 4);
    // Runs well past the video's full length, so a reward that was merely late would have been
    // counted by now.
    networks.step(kShow);
    EXPECT_FALSE(sim().covering());
    EXPECT_EQ(sim().outcome(video), platform::ads::VideoOutcome::Skipped);
    EXPECT_EQ(sim().stats().rewards, 0) << "closed early: no reward";
}

TEST_F(AdOverlayTest, ScreenshotsShowTheAdsOnScreen) {
    show_full_screen(AdFormat::Interstitial, 1);
    const std::string file = ::testing::TempDir() + "busgame-ad-shot.png";
    // An empty string means the picture was written; otherwise the text is the error. The call
    // gets only the engine and the file, not the simulation.
    ASSERT_EQ(frontend::screenshot(engine, file), "");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks below, so a failing one leaves no file behind.
    std::remove(file.c_str());
    auto img = platform::media::decode_png(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(img.value) << img.error;
    // The pixels are four bytes each, row after row, so the centre of a picture 1280 wide starts
    // at (360 * 1280 + 640) * 4 = 1845760.
    const std::uint8_t* p = &img.value->rgba[(360u * img.value->width + 640) * 4];
    EXPECT_FALSE(same_rgb(SDL_Color{p[0], p[1], p[2], 255}, kGreen, 8)) << "the card, not the game";
}

}  // namespace
}  // namespace fronttest
