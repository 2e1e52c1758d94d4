// The player's input as the engine receives it: clicks become presses by
// path, keys become engine keys, held on-screen controls become drive axes.
#include "frontend/input_mapper.h"

#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using engine::Key;
using frontend::ControlScheme;
using frontend::InputMapper;

// The tests feed pointers and keys to the mapper and read the result from the engine: button
// clicks through the listeners after a frame, keys through its input, and drive axes straight
// after before_frame.
class InputTest : public RenderTest {
  protected:
    InputTest() : mapper(engine) {}

    /// A Play button at (100, 100, 200, 80) counting its clicks, and a Back button beside it.
    void menu() {
        build([this](engine::Scene& s) {
            for (auto [name, x] : {std::pair{"Play", 100.0f}, std::pair{"Back", 400.0f}}) {
                engine::GameObject& o = element(s, name, x, 100, 200, 80);
                o.add_component<engine::Image>(kEngineBlue);
                // Copied into a string of its own, which the listener keeps by value for as long
                // as the button lives.
                std::string n = name;
                o.add_component<engine::Button>().add_listener([this, n] { clicks.push_back(n); });
            }
        });
        // A snapshot of the buttons as they are now. It is not renewed when a test changes the
        // scene later, just as a click can arrive after the last picture was drawn.
        hits = frontend::build_hit_list(frontend::collect_ui(engine));
    }
    void frame() { engine.frame(1.0 / 60); }
    // Press and release come from the same pointer but may lie at different places, which is how a
    // drag off a button is made.
    void click(float x0, float y0, float x1, float y1) {
        mapper.pointer_down(InputMapper::kMouse, x0, y0, hits);
        mapper.pointer_up(InputMapper::kMouse, x1, y1, hits);
    }
    float axis(const char* name) { return engine.input().axis(name); }

    InputMapper mapper;
    frontend::HitList hits;
    std::vector<std::string> clicks;
};

TEST_F(InputTest, AClickPressesTheButtonItStartedAndEndedOn) {
    menu();
    click(150, 140, 160, 150);
    EXPECT_TRUE(clicks.empty()) << "a press reaches the button in the next frame's input step";
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_GT(engine.find("Play")->get_component<engine::Button>()->pressed_frames, 0);

    // Play spans x from 100 to 300 and Back from 400 to 600, so this starts on one and ends on the
    // other. Neither button may count it, so the total stays at one click.
    click(150, 140, 450, 140);  // dragged off onto another button
    click(700, 400, 150, 140);  // started on nothing
    frame();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InputTest, AClickOnAButtonHiddenSinceItWasDrawnPressesNothing) {
    menu();
    // The hit list still holds the button at this place, so the click can be refused only by
    // looking at the object as it is now.
    engine.find("Play")->set_active(false);
    click(150, 140, 150, 140);
    frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, FingersClickLikeTheMouse) {
    menu();
    SDL_Event down{}, up{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so the canvas point is divided by the
    // canvas size and the mapper has to scale it back to (150, 140).
    down.tfinger.x = 150 / frontend::kCanvasWidth;
    down.tfinger.y = 140 / frontend::kCanvasHeight;
    up = down;
    up.type = SDL_FINGERUP;
    mapper.handle(down, hits);
    mapper.handle(up, hits);
    // The mouse event SDL makes of the same touch is not a second click.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from a touch with SDL_TOUCH_MOUSEID as their source, and
    // that mark is all that sets this click apart from a real one at the same point.
    mouse.button = {
        SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 150, 140};
    mapper.handle(mouse, hits);
    mouse.type = SDL_MOUSEBUTTONUP;
    mouse.button.type = SDL_MOUSEBUTTONUP;
    mapper.handle(mouse, hits);
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(InputTest, KeysReachTheEngineAsItsKeys) {
    build([](engine::Scene&) {});
    struct Case {
        SDL_Scancode code;
        std::vector<Key> held;
    };
    // The letters W, A, S and D count twice, as themselves and as the arrow they stand in for,
    // while the arrows give only their own key. The system's back key arrives as Escape.
    const Case cases[] = {
        {SDL_SCANCODE_UP, {Key::Up}},         {SDL_SCANCODE_W, {Key::W, Key::Up}},
        {SDL_SCANCODE_DOWN, {Key::Down}},     {SDL_SCANCODE_S, {Key::S, Key::Down}},
        {SDL_SCANCODE_LEFT, {Key::Left}},     {SDL_SCANCODE_A, {Key::A, Key::Left}},
        {SDL_SCANCODE_RIGHT, {Key::Right}},   {SDL_SCANCODE_D, {Key::D, Key::Right}},
        {SDL_SCANCODE_ESCAPE, {Key::Escape}}, {SDL_SCANCODE_AC_BACK, {Key::Escape}},
        {SDL_SCANCODE_SPACE, {Key::Space}},   {SDL_SCANCODE_RETURN, {Key::Return}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        mapper.key(c.code, true);
        frame();
        for (Key k : c.held) {
            EXPECT_TRUE(engine.input().get_key(k)) << engine::key_name(k);
            EXPECT_TRUE(engine.input().get_key_down(k)) << engine::key_name(k);
        }
        // Released, with a frame run after it, before the next case, so that no key is still held
        // when the next one is checked.
        mapper.key(c.code, false);
        frame();
        for (Key k : c.held) EXPECT_FALSE(engine.input().get_key(k)) << engine::key_name(k);
    }
}

TEST_F(InputTest, AKeyTappedBetweenFramesStillCountsInTheNext) {
    build([](engine::Scene&) {});
    mapper.key(SDL_SCANCODE_ESCAPE, true);
    // Both events come before the engine has run a frame. Looking only at which keys are held at
    // that moment would miss the tap, so the press itself has to be remembered.
    mapper.key(SDL_SCANCODE_ESCAPE, false);
    frame();
    EXPECT_TRUE(engine.input().get_key_down(Key::Escape));
}

TEST_F(InputTest, UpStaysHeldWhileEitherOfItsKeysIs) {
    build([](engine::Scene&) {});
    mapper.key(SDL_SCANCODE_W, true);
    mapper.key(SDL_SCANCODE_UP, true);
    frame();
    // Up is held by two keys at once here. Letting go of W must end W itself but not Up, because
    // the arrow is still down.
    mapper.key(SDL_SCANCODE_W, false);
    frame();
    EXPECT_TRUE(engine.input().get_key(Key::Up));
    EXPECT_FALSE(engine.input().get_key(Key::W));
    mapper.release_all();
    frame();
    EXPECT_FALSE(engine.input().get_key(Key::Up)) << "nothing stays held when focus goes";
}

TEST_F(InputTest, F1ShowsAndHidesTheInspectorAndIsNoGameKey) {
    build([](engine::Scene&) {});
    mapper.key(SDL_SCANCODE_F1, true);
    // SDL repeats the key-down event while a key is held; only a press after a release may toggle
    // again, as the last press here does.
    mapper.key(SDL_SCANCODE_F1, true);  // held: no second toggle
    EXPECT_TRUE(mapper.inspector_shown());
    mapper.key(SDL_SCANCODE_F1, false);
    frame();
    EXPECT_FALSE(engine.input().get_key_down(Key::F1));
    mapper.key(SDL_SCANCODE_F1, true);
    EXPECT_FALSE(mapper.inspector_shown());
}

// Points on each scheme's controls (see driving_controls.cpp for the layout).
TEST_F(InputTest, HeldControlsGiveTheDriveAxesOfTheirScheme) {
    build([](engine::Scene&) {});
    struct Case {
        const char* name;
        ControlScheme scheme;
        std::vector<std::pair<float, float>> held;
        float vertical, horizontal, brake;
    };
    // A lone touch brake gives -1 on the vertical axis, but together with the gas the vertical
    // stays 1 and the brake axis goes to 1. The joystick rests at (200, 540): a pull of 200 right
    // and 200 up is cut to length one, 0.7071 each way, and 55 pixels left gives -0.5, so full
    // reach is 110.
    const Case cases[] = {
        {"touch: gas", ControlScheme::TouchButtons, {{1180, 600}}, 1, 0, 0},
        // The drive controller brakes on it while rolling forward, backs up from a stop.
        {"touch: brake", ControlScheme::TouchButtons, {{1030, 620}}, -1, 0, 0},
        {"touch: gas and left", ControlScheme::TouchButtons, {{1180, 600}, {100, 620}}, 1, -1, 0},
        {"touch: right", ControlScheme::TouchButtons, {{250, 620}}, 0, 1, 0},
        {"touch: gas and brake", ControlScheme::TouchButtons, {{1180, 600}, {1030, 620}}, 1, 0, 1},
        {"joystick pushed up and right",
         ControlScheme::Joystick,
         {{200 + 200, 540 - 200}},
         0.7071f,
         0.7071f,
         0},
        {"joystick halfway left", ControlScheme::Joystick, {{200 - 55, 540}}, 0, -0.5f, 0},
        {"joystick brake button", ControlScheme::Joystick, {{1030, 620}}, 0, 0, 1},
        {"tilt: gas pedal", ControlScheme::Tilt, {{1180, 600}}, 1, 0, 0},
        {"tilt has no steering buttons", ControlScheme::Tilt, {{100, 620}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This first call tells the mapper that the controls are visible and which scheme applies,
        // so the presses below can land on them. The second call, after the moves, turns what is
        // held into axes.
        mapper.before_frame(true, c.scheme);
        long id = 0;
        // The stick is taken where it sits and then dragged.
        for (auto [x, y] : c.held) {
            // On the joystick scheme the left half belongs to the stick; the brake button at x =
            // 1030 is pressed directly like the other schemes' controls.
            bool stick = c.scheme == ControlScheme::Joystick && x < 640;
            mapper.pointer_down(id, stick ? 200 : x, stick ? 540 : y, hits);
            mapper.pointer_move(id++, x, y);
        }
        mapper.before_frame(true, c.scheme);
        EXPECT_NEAR(axis("Vertical"), c.vertical, 1e-3);
        EXPECT_NEAR(axis("Horizontal"), c.horizontal, 1e-3);
        EXPECT_NEAR(axis("Brake"), c.brake, 1e-3);
        // Every pointer is lifted at the corner, far from its control: a release ends the hold
        // wherever it happens.
        for (long i = 0; i < id; ++i) mapper.pointer_up(i, 0, 0, hits);
        mapper.before_frame(true, c.scheme);
        EXPECT_EQ(axis("Vertical"), 0);
        EXPECT_EQ(axis("Horizontal"), 0);
        EXPECT_EQ(axis("Brake"), 0);
    }
}

TEST_F(InputTest, AMouseHoldingAPedalSteersBySlidingSideways) {
    build([](engine::Scene&) {});
    struct Case {
        const char* name;
        ControlScheme scheme;
        float down_x, down_y, slide;
        float vertical, horizontal, brake;
    };
    // Sliding this far gives full steering, and the steering grows evenly up to it: half of it
    // gives 0.5 and a quarter 0.25. Three times as far is still 1, since the axis is limited.
    const float full = frontend::DrivingControls::kPedalSteerPixels;
    const Case cases[] = {
        {"gas slid half the way left", ControlScheme::TouchButtons, 1180, 600, -full / 2, 1, -0.5f, 0},
        {"gas slid off the pedal, far right", ControlScheme::TouchButtons, 1180, 600, 3 * full, 1, 1,
         0},
        {"brake slid right: braking while steering", ControlScheme::TouchButtons, 1030, 620,
         full / 4, -1, 0.25f, 0},
        {"the wheel scheme's gas pedal", ControlScheme::SteeringWheel, 1180, 600, full, 1, 1, 0},
        {"tilt's gas pedal", ControlScheme::Tilt, 1180, 600, -full, 1, -1, 0},
        {"the joystick's brake", ControlScheme::Joystick, 1030, 620, full / 2, 0, 0.5f, 1},
        {"a pedal held still does not steer", ControlScheme::TouchButtons, 1180, 600, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.before_frame(true, c.scheme);
        mapper.pointer_down(InputMapper::kMouse, c.down_x, c.down_y, hits);
        // The pointer also drifts 30 pixels up, which must not count: only the sideways part
        // steers, and the pedal stays down even when the pointer has left it.
        mapper.pointer_move(InputMapper::kMouse, c.down_x + c.slide, c.down_y - 30);
        mapper.before_frame(true, c.scheme);
        EXPECT_NEAR(axis("Vertical"), c.vertical, 1e-3);
        EXPECT_NEAR(axis("Horizontal"), c.horizontal, 1e-3);
        EXPECT_NEAR(axis("Brake"), c.brake, 1e-3);
        mapper.pointer_up(InputMapper::kMouse, 0, 0, hits);
        mapper.before_frame(true, c.scheme);
        EXPECT_EQ(axis("Horizontal"), 0) << "let go, the steering is let go";
    }
}

TEST_F(InputTest, TheSteeringWheelTurnsWithTheDrag) {
    build([](engine::Scene&) {});
    mapper.before_frame(true, ControlScheme::SteeringWheel);
    // Taken at the top of the wheel (centre 180, 530) and dragged a quarter turn
    // clockwise, to its right side.
    mapper.pointer_down(3, 180, 430, hits);
    mapper.pointer_move(3, 280, 530);
    mapper.before_frame(true, ControlScheme::SteeringWheel);
    // A quarter turn is about 1.571 radians, and divided by 1.75 that is about 0.898, so the wheel
    // reaches full steering at 1.75 radians.
    EXPECT_NEAR(axis("Horizontal"), (engine::kPi / 2) / 1.75f, 1e-3);
    // The two points lie opposite each other, so the move could be read as half a turn either way.
    // Going back over the top takes the wheel from a quarter turn right to a quarter turn left,
    // which is the result expected.
    mapper.pointer_move(3, 80, 530);  // and round past the top to the left side
    mapper.before_frame(true, ControlScheme::SteeringWheel);
    EXPECT_NEAR(axis("Horizontal"), -(engine::kPi / 2) / 1.75f, 1e-3);
}

TEST_F(InputTest, TiltSteersWithTheKeyboard) {
    build([](engine::Scene&) {});
    mapper.key(SDL_SCANCODE_LEFT, true);
    mapper.before_frame(true, ControlScheme::Tilt);
    EXPECT_EQ(axis("Horizontal"), -1);
    // The arrow is still held here; only the scheme has changed, so the axis has to fall back to 0
    // by itself.
    mapper.before_frame(true, ControlScheme::TouchButtons);
    EXPECT_EQ(axis("Horizontal"), 0) << "other schemes leave the keys as keys";
}

TEST_F(InputTest, WithoutTheDrivingCanvasTheControlsAreGoneAndLetGo) {
    menu();
    mapper.before_frame(true, ControlScheme::TouchButtons);
    mapper.pointer_down(1, 1180, 600, hits);
    mapper.before_frame(true, ControlScheme::TouchButtons);
    EXPECT_EQ(axis("Vertical"), 1);
    // The first argument says whether the driving canvas is up. Losing it must drop pointer 1 as
    // well, whose release never comes in this test; otherwise the gas would stay down.
    mapper.before_frame(false, ControlScheme::TouchButtons);
    EXPECT_EQ(axis("Vertical"), 0) << "the held gas is let go with the canvas";
    EXPECT_FALSE(mapper.controls().held());
    // Where a control was, the UI gets the clicks now.
    mapper.pointer_down(2, 150, 140, hits);
    mapper.pointer_up(2, 150, 140, hits);
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

}  // namespace
}  // namespace fronttest
