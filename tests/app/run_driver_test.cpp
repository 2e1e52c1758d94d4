#include "app/run_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/services.h"
#include "tests/support/engine_handle.h"

namespace {

// One request that is ready after a set number of wakes; a wake that finds it not ready yet
// sleeps a quarter of the time it was allowed, as a socket with some traffic would.
class WakingTransport final : public platform::WebTransport {
  public:
    WakingTransport(bool can_wait, int ready_after)
        : can_wait_(can_wait), ready_after_(ready_after) {}

    std::shared_ptr<platform::WebRequest> get(const std::string& url) override {
        request_ = std::make_shared<platform::WebRequest>();
        request_->url = url;
        return request_;
    }
    void poll() override {
        ++polls;
        if (request_ && !request_->done && static_cast<int>(waits.size()) >= ready_after_)
            request_->done = true;
    }
    bool wait(double max_seconds) override {
        waits.push_back(max_seconds);
        if (!can_wait_) return false;
        if (static_cast<int>(waits.size()) < ready_after_)
            std::this_thread::sleep_for(std::chrono::duration<double>(max_seconds / 4));
        return true;
    }
    void cancel(platform::WebRequest&) override {}
    int pending() const override { return request_ && !request_->done ? 1 : 0; }

    std::vector<double> waits;  ///< the bound of every wait() call
    int polls = 0;

  private:
    bool can_wait_;
    int ready_after_;
    std::shared_ptr<platform::WebRequest> request_;
};

class RunDriverPacing : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    RunDriverPacing() {
        engine.register_scene(0, "Empty", [](engine::Scene&) {});
        engine.start(0);
    }

    // The wall seconds of one driver step with a request open (or not).
    double step_with(WakingTransport& transport, bool open, bool pace = true) {
        engine.services().web = &transport;
        if (open) held_ = transport.get("http://127.0.0.1/config");
        // A new driver's first frame is due one frame after it was made, so the clock starts
        // before it is: started after, a slow machine (an emulated one) saw a short frame.
        const auto started = std::chrono::steady_clock::now();
        drivers_.push_back(
            std::make_unique<app::RunDriver>(engine, app::RunDriver::Hooks{}, 60, pace));
        drivers_.back()->step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    std::shared_ptr<platform::WebRequest> held_;
    platform::Services services;
    // Declared before the engine so that they outlive it: each one listens to its events.
    std::vector<std::unique_ptr<app::RunDriver>> drivers_;
    testkit::OwnedEngine engine{services};
};

TEST_F(RunDriverPacing, AFrameGoesAheadTheMomentTheOpenRequestCompletes) {
    WakingTransport transport(true, 2);
    step_with(transport, true);
    // Two wakes: the first finds nothing, the second the answer, and the frame goes at once.
    ASSERT_EQ(transport.waits.size(), 2u);
    for (double bound : transport.waits) {
        EXPECT_GT(bound, 0.0);
        EXPECT_LE(bound, kFrame) << "never waits past the frame's own wall time";
    }
    EXPECT_LT(transport.waits[1], transport.waits[0]) << "the second wake gets what is left";
    EXPECT_EQ(transport.pending(), 0);
}

TEST_F(RunDriverPacing, AFrameIsHeldToItsWallTimeWhileTheRequestStaysOpen) {
    struct Case {
        const char* what;
        bool can_wait;
    };
    for (const Case& c : {Case{"waiting on the transport", true},
                          Case{"a transport that cannot wait: sleeping", false}}) {
        SCOPED_TRACE(c.what);
        WakingTransport transport(c.can_wait, 1'000'000);
        const double wall = step_with(transport, true);
        EXPECT_GE(wall, kFrame * 0.99) << "game time must not run ahead of the request";
        EXPECT_EQ(transport.pending(), 1);
        if (!c.can_wait) {
            EXPECT_EQ(transport.waits.size(), 1u);
        }
    }
}

TEST_F(RunDriverPacing, NothingWaitsWithoutAnOpenRequestOrWithoutPacing) {
    WakingTransport idle(true, 0);
    step_with(idle, false);
    EXPECT_TRUE(idle.waits.empty());

    WakingTransport unpaced(true, 1'000'000);
    step_with(unpaced, true, false);
    EXPECT_TRUE(unpaced.waits.empty());
    EXPECT_EQ(unpaced.pending(), 1);
}

}  // namespace
