// A hit as the player sees it: the damage meter drops, the camera shakes for a
// moment and the meter flashes, and both settle again.
#include "frontend/hit_feedback.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/ui_tree.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

class HitFeedbackTest : public RenderTest {
  protected:
    void SetUp() override {
        build([&](engine::Scene& s) {
            engine::GameObject& o = element(s, "DamageMeter", 20, 20, 300, 30);
            o.get_component<engine::RectTransform>()->look = engine::RectTransform::Look::Meter;
            meter = &o.add_component<engine::Slider>(0, 3, 3);
        });
    }
    void look(double now, bool game_frame = true) {
        hits.observe(frontend::collect_ui(engine), now, game_frame);
    }
    static float shake_size(const frontend::HitFeedback& h, double now) {
        engine::Vec3 s = h.shake(now);
        return std::hypot(s.x, s.z);
    }

    engine::Slider* meter = nullptr;
    frontend::HitFeedback hits;
};

TEST_F(HitFeedbackTest, ADropOfTheMeterShakesTheCameraAndFlashesTheMeterThenBothSettle) {
    look(1.0);
    look(1.1);
    EXPECT_EQ(shake_size(hits, 1.1), 0) << "a steady meter is no hit";
    EXPECT_EQ(hits.flash(1.1), 0);
    meter->set_value(2);
    look(2.0);
    float strongest = 0;
    for (double t = 2.0; t < 2.0 + frontend::HitFeedback::kShakeSeconds; t += 0.02)
        strongest = std::max(strongest, shake_size(hits, t));
    EXPECT_GT(strongest, 0.1f) << "the camera shakes";
    EXPECT_GT(hits.flash(2.01), 0.5f) << "the meter is lit";
    EXPECT_EQ(shake_size(hits, 2.0 + frontend::HitFeedback::kShakeSeconds + 0.05), 0);
    EXPECT_EQ(hits.flash(2.0 + frontend::HitFeedback::kFlashSeconds + 0.05), 0);
}

TEST_F(HitFeedbackTest, NeitherAPictureNorAFreshMeterCountsAsAHit) {
    look(1.0);
    meter->set_value(1);
    look(1.5, /*game_frame=*/false);
    EXPECT_EQ(hits.flash(1.5), 0) << "a picture is no frame of the game";
    // The meter goes away (another screen) and comes back lower: a new mission, no hit.
    meter->object().set_active(false);
    look(2.0);
    meter->object().set_active(true);
    meter->set_value(0.5f);
    look(2.1);
    EXPECT_EQ(hits.flash(2.1), 0);
}

}  // namespace
}  // namespace fronttest
