// The native popup plug-in's dialog as the window draws it, and the presses it
// takes.
#include "frontend/native_dialog_overlay.h"

#include <string>
#include <vector>

#include "platform/engine/run_state.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using frontend::CanvasRect;

// Covers the popup dialog over a plain green game picture. show_dialog() puts a dialog on the
// popup, draw_all() paints the game and then the dialog on top, and press_native_dialog() either
// answers it or returns false so that the game gets the press. Answers come back through the
// subscribed callback into states, and links opened on the way end up in the phone device's
// opened_urls.
class NativeDialogOverlayTest : public RenderTest {
  protected:
    NativeDialogOverlayTest() {
        build([](engine::Scene& s) {
            element(s, "Game", 0, 0, 1280, 720).add_component<engine::Image>(kEngineGreen);
        });
        platform::NativePopup::subscribe_dialog_complete(
            this, [this](int state) { states.push_back(state); });
    }
    ~NativeDialogOverlayTest() override { engine::reset_run_state(); }

    // The game has to be drawn first, because the dialog's shade and box go over the pixels
    // already on the canvas.
    void draw_all() {
        draw();
        frontend::draw_native_dialog(canvas.renderer().painter(), popup);
    }
    static float mid_x(const CanvasRect& r) { return r.x + r.w / 2; }
    static float mid_y(const CanvasRect& r) { return r.y + r.h / 2; }

    host::DesktopNativePopup popup{phone.device()};
    std::vector<int> states;
};

TEST_F(NativeDialogOverlayTest, TheDialogCoversTheGameAndOnlyItsButtonsAnswerIt) {
    draw_all();
    EXPECT_TRUE(same_rgb(at(640, 360), kGreen)) << "no dialog: nothing drawn";
    EXPECT_FALSE(frontend::press_native_dialog(popup, 640, 360)) << "the game takes the press";

    popup.show_dialog({"New Game Available", "Try our new driving game: Taxi", "Ok", "Cancel",
                       "https://store.example/details?id=taxi"});
    draw_all();
    EXPECT_FALSE(same_rgb(at(20, 20), kGreen, 8)) << "the game is shaded";
    const CanvasRect confirm = frontend::dialog_confirm_rect();
    const CanvasRect cancel = frontend::dialog_cancel_rect();
    // (640, 260) is a point of the dialog off both buttons, so the button face is compared with
    // the dialog's own colour and not with the shaded game.
    EXPECT_FALSE(same_rgb(at(confirm.x + 4, confirm.y + 4), at(640, 260), 8)) << "a button face";
    EXPECT_LT(cancel.x + cancel.w, confirm.x) << "cancel on the left, confirm on the right";

    // Off the buttons a press stays with the dialog and answers nothing.
    EXPECT_TRUE(frontend::press_native_dialog(popup, 20, 20));
    // This press is inside the dialog but on no button; the one before it was out on the shaded
    // game.
    EXPECT_TRUE(frontend::press_native_dialog(popup, 640, 260));
    EXPECT_NE(popup.shown(), nullptr);
    EXPECT_TRUE(states.empty());

    EXPECT_TRUE(frontend::press_native_dialog(popup, mid_x(confirm), mid_y(confirm)));
    EXPECT_EQ(states, std::vector<int>{platform::NativePopup::kConfirm});
    EXPECT_EQ(phone.device().opened_urls,
              std::vector<std::string>{"https://store.example/details?id=taxi"});
    draw_all();
    EXPECT_TRUE(same_rgb(at(20, 20), kGreen)) << "answered: gone";

    popup.show_dialog({"Again", "", "Ok", "Cancel", "https://store.example"});
    EXPECT_TRUE(frontend::press_native_dialog(popup, mid_x(cancel), mid_y(cancel)));
    EXPECT_EQ(states.back(), platform::NativePopup::kCancel);
    // The single entry is the link opened by the earlier confirm, so a count of 1 shows that
    // cancelling added none.
    EXPECT_EQ(phone.device().opened_urls.size(), 1u) << "cancel opens nothing";
}

}  // namespace
}  // namespace fronttest
