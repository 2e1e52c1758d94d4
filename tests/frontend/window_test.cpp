// The window itself: opening it (or saying why not), and playing a small
// scene in it frame by frame with clicks coming through SDL's event queue.
#include <cstdlib>
#include <optional>
#include <string>

#include "frontend/play_session.h"
#include "frontend/window.h"
#include "platform/engine/audio.h"
#include "platform/engine/run_state.h"
#include "platform/engine/runtime.h"
#include "tests/frontend/render_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fronttest {
namespace {

/// SDL's video drivers (EGL under the offscreen one, X11) keep allocations for
/// the rest of the process once a window has been open, as a bare SDL program
/// shows; the leak checker is told to leave everything made while one is open.
struct SdlVideoLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler not_ours;
#endif
};

std::unique_ptr<frontend::Window> open_window(std::string* why) {
    return frontend::Window::open("busgame test", why);
}

/// Sets an environment variable for a scope (SDL reads its drivers from there).
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

/// A menu with a Play button counting clicks and a Quit button that asks the
/// game to quit, over a small world with music.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest() : engine(services) {
        engine::reset_run_state();
        engine.register_scene(0, "Menu", [this](engine::Scene& s) {
            main_camera(s, 0, 0, 20, true);
            for (int i = 0; i < 20; ++i) {
                engine::GameObject& o = s.create("Car" + std::to_string(i));
                o.set_position({i * 3.0f - 30, 0, 5});
                o.add_component<engine::WorldShape>(engine::WorldShape::Kind::Box, 2, 4, kEngineRed,
                                                    6)
                    .label = std::to_string(i);
            }
            s.create("Music").add_component<engine::AudioSource>("music", true).play();
            engine::GameObject& play = element(s, "Play", 100, 100, 200, 80);
            play.add_component<engine::Image>(kEngineBlue);
            play.add_component<engine::Button>().add_listener([this] { ++plays; });
            element(play, "Caption", 0, 0, 200, 80).add_component<engine::Text>("Play");
            engine::GameObject& quit = element(s, "Quit", 100, 300, 200, 80);
            quit.add_component<engine::Image>(kEngineRed);
            quit.add_component<engine::Button>().add_listener([] { engine::Application::quit(); });
        });
        engine.start(0);
    }

    /// A left click at canvas point (x, y), through SDL's queue as a real one
    /// comes: in window coordinates, which SDL turns back into the canvas's.
    void click(frontend::Window& w, float x, float y) {
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(w.sdl_renderer(), x, y, &wx, &wy);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(w.sdl_window());
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = wx;
            e.button.y = wy;
            SDL_PushEvent(&e);
        }
    }

    /// Plays `frames` frames clicking Play once, then clicks Quit.
    void play_in(frontend::Window& w, int frames) {
        frontend::PlaySession session(w, engine, /*mute=*/true);
        for (int i = 0; i < frames; ++i) {
            if (i == 10) click(w, 150, 140);
            if (i == 20) session.input().key(SDL_SCANCODE_F1, true);  // the inspector, drawn too
            ASSERT_TRUE(session.run_frame()) << "frame " << i;
        }
        EXPECT_EQ(plays, 1);
        EXPECT_GT(engine.real_time(), frames / 60.0 * 0.8) << "paced on the wall clock";
        click(w, 150, 340);
        bool going = true;
        for (int i = 0; i < 5 && going; ++i) going = session.run_frame();
        EXPECT_FALSE(going) << "the game asked to quit";
        EXPECT_TRUE(session.over());
    }

    [[maybe_unused]] SdlVideoLeaksIgnored sdl_video;
    platform::Services services;
    testkit::OwnedEngine engine;
    int plays = 0;
};

TEST(WindowOpen, SaysWhyWhenThereIsNoDisplay) {
    [[maybe_unused]] SdlVideoLeaksIgnored sdl_video;
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    std::string why;
    EXPECT_EQ(open_window(&why), nullptr);
    EXPECT_FALSE(why.empty());
}

// SDL's offscreen video driver has windows without a screen: the whole session
// runs on any machine.
TEST_F(WindowTest, PlaysInAnOffscreenWindowUntilTheGameQuits) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    std::string why;
    auto w = open_window(&why);
    if (!w) GTEST_SKIP() << "no offscreen window: " << why;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(w->sdl_renderer(), &lw, &lh);
    play_in(*w, 30);
    SDL_RenderGetLogicalSize(w->sdl_renderer(), &lw, &lh);
    EXPECT_EQ(lw, 1280);
    EXPECT_EQ(lh, 720);
}

// A real window on a display (run under xvfb-run to have one).
TEST_F(WindowTest, PlaysAFewSecondsInARealWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    std::string why;
    auto w = open_window(&why);
    ASSERT_NE(w, nullptr) << why;
    // Letterboxed: a window of another shape still shows the whole canvas.
    SDL_SetWindowSize(w->sdl_window(), 1000, 800);
    play_in(*w, 180);
}

}  // namespace
}  // namespace fronttest
