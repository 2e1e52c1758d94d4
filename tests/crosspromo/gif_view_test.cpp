// The GIF view: 11 frames a second of real time, whatever the time scale, and
// the store page of the GIF shown.
#include "ads/crosspromo/gif_image_view.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

// The image and the view sit on the same object, so a test reads what the view displays straight
// from `image`. The usual order is record() for the frames, DisplayMyGif(), then until_real() and
// shown_index().
class GifView : public CrossPromoTest {
  protected:
    GifView() {
        engine::GameObject& o = engine().create_object("Gif");
        image = &o.add_component<engine::Image>();
        view = &o.add_component<GifImageView>();
    }
    std::shared_ptr<MyGifManager> record(int frames) {
        std::vector<GifFrame> list;
        for (int i = 0; i < frames; ++i)
            list.push_back({std::make_shared<engine::Texture>(1, 1), 0});
        // A name no file may carry, so the record writes nothing.
        return std::make_shared<MyGifManager>("no/file", 0, std::move(list), frames, 1, 1);
    }
    // Steps frames of `dt` real seconds until real time reaches `t`.
    void until_real(double t, double dt = 0.01) {
        while (engine().real_time() + dt <= t + 1e-9) engine().frame(dt);
    }
    // Frames are told apart by texture identity, which works because record() gives each frame a
    // texture of its own. The result is -1 when there is no sprite or its texture is not in the
    // record.
    int shown_index(const MyGifManager& r) const {
        for (size_t i = 0; i < r.MyGif.size(); ++i)
            if (image->sprite && image->sprite->texture == r.MyGif[i].texture)
                return static_cast<int>(i);
        return -1;
    }
    engine::Image* image;
    GifImageView* view;
};

TEST_F(GifView, PlaysElevenFramesASecondOfRealTimeWhileTheGameIsPaused) {
    auto r = record(10);
    engine().set_time_scale(0);
    view->DisplayMyGif(r);
    EXPECT_EQ(shown_index(*r), 0);
    // The frame is the whole part of time times 11, modulo the 10 frames: 0.5 s gives 5.5, so
    // frame 5; 0.95 s gives 10.45, so the loop is back at frame 0; 10.5 s gives 115.5, so frame 5
    // again.
    const std::pair<double, int> at[] = {{0.05, 0}, {0.1, 1}, {0.5, 5}, {0.95, 0}, {10.5, 5}};
    for (auto [t, frame] : at) {
        until_real(t);
        EXPECT_EQ(shown_index(*r), frame) << "at " << t << " s";
    }
    EXPECT_EQ(engine().time(), 0) << "no game time passed";
}

TEST_F(GifView, AHiddenViewStopsAndAViewWithoutFramesShowsNothing) {
    auto r = record(4);
    view->DisplayMyGif(r);
    until_real(0.2);
    const int before = shown_index(*r);
    view->object().set_active(false);
    // At 0.2 s the view is at 2.2, frame 2. Had it run on to 0.5 s it would be at 5.5, frame 1 of
    // 4, so an unchanged index does show that it stopped.
    until_real(0.5);
    EXPECT_EQ(shown_index(*r), before);

    auto empty = record(0);
    view->object().set_active(true);
    view->DisplayMyGif(empty);
    EXPECT_TRUE(run().logged("Raw Image or GIF Texture is nothing."));
    view->DisplayGif(nullptr, 3, 1, 1);
    EXPECT_TRUE(run().logged("Gif texture get error."));
}

TEST_F(GifView, ATapOpensTheStorePageOfTheGifShown) {
    view->OnClick();
    EXPECT_TRUE(run().logged("No Gif to Click"));
    EXPECT_TRUE(run().events("url").empty());
    auto r = record(2);
    r->Name = "com.zeb.shown";
    view->DisplayMyGif(r);
    view->OnClick();
    ASSERT_EQ(run().events("url").size(), 1u);
    EXPECT_EQ(run().events("url")[0]["url"], "market://details?id=com.zeb.shown");
}

}  // namespace
}  // namespace crosspromo_test
