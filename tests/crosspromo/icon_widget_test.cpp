// The icon widget on the virtual clock: the first icon, the rotation with its
// slide, next icons that cannot be fetched, the close button's 11 s, the tap.
#include <cmath>

#include "ads/crosspromo/mini_add_icon_script.h"
#include "app/scenes/cross_promo_widgets.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

// Four RGBA pixels take 16 bytes, all set to `shade`, so one byte of the decoded texture tells
// which icon it is.
std::string icon_png(std::uint8_t shade) {
    engine::Texture t(2, 2);
    t.set_pixels(2, 2, std::vector<std::uint8_t>(16, shade));
    return t.encode_png();
}

// The file name without its extension is what the tests later expect as the package in the store
// link and as the name of the cached file.
std::string icon_url(int i) {
    return kHost + "icons/com.promo.app" + std::to_string(i) + ".png";
}

// Tests call serve() to fill the list and the answers, then build(), then step the virtual clock.
// The helpers that look at the widget need build() to have run.
class IconWidget : public CrossPromoTest {
  protected:
    /// `count` promoted apps, answered `delay` frames after they are asked for.
    void serve(int count, int delay = 1) {
        // The list is static and outlives a test, so it is cleared before it is filled. Icon i
        // gets shade 10 * i, which lets a test get from a pixel back to the app.
        OrvexAds::arlist.clear();
        for (int i = 0; i < count; ++i) {
            OrvexAds::arlist.push_back(icon_url(i));
            run().web().respond(icon_url(i), icon_png(static_cast<std::uint8_t>(10 * i)), delay);
        }
    }
    // Leaves the list as it is: the widget still finds icons to ask for, but their requests fail.
    // It is called after serve() to replace the good answers.
    void fail_all(int count) {
        for (int i = 0; i < count; ++i) run().web().fail(icon_url(i), "cannot connect");
    }
    // The names matter: press() finds the buttons by the path Screen/Promo/Icon. The width of 150
    // is the distance of the slide.
    MiniADdIcon_script& build() {
        engine::GameObject& screen = engine().create_object("Screen");
        screen.add_component<engine::RectTransform>(0, 0, 1280, 720);
        widget = &app::scenes::add_icon_widget(screen, "Promo", {100, 100, 150, 150});
        return *widget;
    }
    float x() const { return widget->object().get_component<engine::RectTransform>()->x; }
    bool shown() const { return widget->object().active_in_hierarchy(); }
    engine::Image& image() const { return *widget->object().get_component<engine::Image>(); }
    // Counts every request since the run began, so a test interested in one stretch takes the
    // difference of two readings.
    int requests() const { return static_cast<int>(run_->web().requested().size()); }
    std::string last_url() const {
        auto urls = run_->events("url");
        return urls.empty() ? "" : urls.back()["url"].get<std::string>();
    }

    // Null until build() sets it.
    MiniADdIcon_script* widget = nullptr;
};

TEST_F(IconWidget, AFirstIconThatFailsHidesTheWidgetUntilItIsShownAgain) {
    serve(1);
    fail_all(1);
    build();
    run().frames(10);
    EXPECT_TRUE(run().logged("this run"));
    EXPECT_FALSE(shown());

    serve(1);
    // Making the object active again is what starts the second attempt; serving the icon is not
    // enough by itself.
    widget->object().set_active(true);
    run().frames(10);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(image().enabled());
    ASSERT_TRUE(image().sprite);
    EXPECT_FLOAT_EQ(image().sprite->pixels_per_unit, 128);
    EXPECT_EQ(read_file(data() / "com.promo.app0.png"), icon_png(0)) << "the bytes as sent";
    // One request failed and one succeeded.
    EXPECT_EQ(requests(), 2);

    widget->object().set_active(false);
    widget->object().set_active(true);
    run().frames(10);
    EXPECT_EQ(requests(), 2) << "a cached icon needs no request";
}

TEST_F(IconWidget, EveryTwoSecondsItSlidesItsOwnWidthToTheNextIconOnRealTime) {
    serve(2);
    build();
    engine().set_time_scale(0);  // a paused game still rotates
    run().frames(2);
    const std::string first = widget->tempaddpackage;
    const double picked = engine().real_time();
    // Here -1 means not seen yet. The slide starts at the first frame where x leaves 0 and ends at
    // the first later frame where it is back at 0.
    double slide_start = -1, slide_end = -1;
    for (int i = 0; i < 60 * 6; ++i) {
        run().frames(1);
        if (x() != 0 && slide_start < 0) slide_start = engine().real_time();
        if (slide_start >= 0 && slide_end < 0 && x() == 0) slide_end = engine().real_time();
        // At 200 units a second, 0.375 s moves the icon 75 units to the left. The window of 0.01 s
        // either way is worth 2 units, well inside the tolerance of 5.
        if (slide_start >= 0 && std::abs(engine().real_time() - slide_start - 0.375) < 0.01) {
            EXPECT_NEAR(x(), -75, 5) << "halfway at half the time";
        }
        if (slide_end >= 0) break;
    }
    ASSERT_GT(slide_start, 0);
    ASSERT_GT(slide_end, 0);
    // Two waits of two seconds come before the first slide: the next icon is loaded at 2 s, and
    // the switch to it follows at 4 s.
    EXPECT_NEAR(slide_start - picked, 4, 0.05);
    EXPECT_NEAR(slide_end - slide_start, 0.75, 0.05) << "150 units at 200 a second";
    EXPECT_NE(widget->tempaddpackage, first) << "two apps: the next one differs";
    // The package ends in the app's number, so its last character gives the index; app 1 must show
    // a red byte of 10. This holds for single digits only, which is enough for two apps.
    const int shown_app = widget->tempaddpackage.back() - '0';
    EXPECT_EQ(image().sprite->texture->rgba()[0], 10 * shown_app) << "the next icon took its place";

    ASSERT_EQ(run().press("Screen/Promo/Icon"), "");
    EXPECT_EQ(last_url(), "market://details?id=" + widget->tempaddpackage)
        << "the tap opens the icon now shown";
    // The next switch falls due two seconds after the slide.
    run().seconds(1.9);
    EXPECT_FALSE(widget->checktransition);
    run().seconds(0.2);
    EXPECT_TRUE(widget->checktransition);
}

TEST_F(IconWidget, NextIconsThatCannotBeFetchedAreAskedAgainOnlyAfterAGrowingWait) {
    // With the icon on show left out, nine others remain for each round of attempts.
    constexpr int kApps = 10;
    serve(kApps);
    build();
    run().frames(5);  // the first icon is in
    const std::string current = widget->tempaddpackage;
    fail_all(kApps);
    run().seconds(3);
    // The count runs from the start of the test, so it includes the one good request for the first
    // icon. Three seconds take in the first round, due at 2 s, and a second request for any
    // address would mean a retry without a wait.
    std::map<std::string, int> per_url;
    for (const auto& u : run().web().requested()) ++per_url[u];
    for (const auto& [u, n] : per_url) EXPECT_LE(n, 1) << u << ": once each before waiting";
    const int start = requests();
    run().seconds(60);
    const int in_a_minute = requests() - start;
    // Five rounds of nine icons make 45 requests at most. A widget that retried without a growing
    // wait would go far beyond that.
    EXPECT_LE(in_a_minute, 5 * (kApps - 1)) << "rounds after 2, 4, 8, 16 and 32 s at most";
    EXPECT_GT(in_a_minute, 0) << "it does try again";
    // With no next icon ready, no slide may begin and the current icon keeps its place.
    EXPECT_FALSE(widget->checktransition);
    EXPECT_EQ(widget->tempaddpackage, current);

    serve(kApps);  // the server is back: the rotation goes on
    // The wait has grown by now, so the server's return is not noticed at once. 65 s outlasts even
    // a wait of 64 s, the next doubling after 32 s.
    run().seconds(65);
    EXPECT_NE(widget->tempaddpackage, current);
}

TEST_F(IconWidget, TheCloseButtonHidesItForElevenSecondsAndItComesBackReadyToSlide) {
    serve(3);
    build();
    run().seconds(3);  // the next icon is loaded at 2 s
    ASSERT_TRUE(widget->isNicon);
    ASSERT_EQ(run().press("Screen/Promo/Icon/Close"), "");
    EXPECT_FALSE(shown());
    // 10.8 s and then 0.3 s more put the two checks on either side of the 11 s mark.
    run().seconds(10.8);
    EXPECT_FALSE(shown());
    run().seconds(0.3);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(widget->checktransition) << "a ready next icon slides in at once";
}

TEST_F(IconWidget, ShownAgainWithoutANextIconItStartsOverWithANewRandomIcon) {
    serve(3);
    build();
    // Three frames are enough to pick an icon but far short of the 2 s at which a next one is
    // loaded, so the widget is hidden with nothing to slide to.
    run().frames(3);
    ASSERT_FALSE(widget->url.empty());
    widget->object().set_active(false);
    widget->object().set_active(true);
    // Both are checked before any frame runs, so the reset has to happen on activation itself. The
    // old picture must not show while the new icon is on its way.
    EXPECT_FALSE(widget->checkurl);
    EXPECT_FALSE(image().enabled());
    run().frames(6);
    EXPECT_TRUE(widget->checkurl);
    EXPECT_TRUE(image().enabled());
}

TEST_F(IconWidget, WithoutHouseAdsOrIconsTheWidgetHidesItself) {
    // The list is empty in both passes: the first has house ads off as well, the second shows that
    // a lack of icons alone hides the widget. Neither may send a request.
    for (bool house_ads : {false, true}) {
        SCOPED_TRACE(house_ads);
        open("");
        OrvexAds::isBackFilledEnabled = house_ads;
        OrvexAds::arlist.clear();
        build();
        run().frames(2);
        EXPECT_FALSE(shown());
        EXPECT_TRUE(run().web().requested().empty());
    }
}

}  // namespace
}  // namespace crosspromo_test
