/*
 * Drives a desktop popup that keeps shown dialogs until a test answers them in place of a player.
 * show_dialog puts a dialog on top of a stack; answer takes the top one off, opens its address
 * through the simulated device if it was confirmed, and tells the subscribers 0 for confirm or 2
 * for cancel. Subscribers register through static functions of NativePopup and so are not tied to
 * one popup object, which is why the fixture resets the shared run state around each test.
 */
#include "host/desktop_native_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/simulated_device.h"
#include "platform/engine/run_state.h"

namespace {

using platform::NativePopup;

class DesktopNativePopupTest : public ::testing::Test {
  protected:
    DesktopNativePopupTest() {
        // The callbacks made by listen capture this fixture and the tests do not unsubscribe them
        // all, so the reset is done here and again in the destructor.
        engine::reset_run_state();
        observer.log = [this](const std::string& line) { logs.push_back(line); };
        observer.opened = [this](const std::string& url) { reported.push_back(url); };
        popup.set_observer(observer);
    }
    ~DesktopNativePopupTest() override { engine::reset_run_state(); }

    /// Subscribes `owner`, writing "<label>:<state>" into `heard`.
    void listen(const void* owner, const std::string& label) {
        // The owner serves only as an identity, which is why tests can pass the addresses of plain
        // ints. The label is captured by value because the callback runs after listen has
        // returned.
        NativePopup::subscribe_dialog_complete(owner, [this, label](int state) {
            heard.push_back(label + ":" + std::to_string(state));
        });
    }

    static NativePopup::Dialog dialog(const std::string& title, const std::string& url) {
        return {title, "Try it", "Ok", "Cancel", url};
    }

    host::SimulatedDevice device{platform::BuildSettings{}};
    host::DesktopNativePopup::Observer observer;
    host::DesktopNativePopup popup{device};
    std::vector<std::string> logs, reported, heard;
};

TEST_F(DesktopNativePopupTest, ConfirmOpensThePageThenReportsZeroAndCancelReportsTwoOnly) {
    struct Case {
        bool confirm;
        std::string url;
        std::vector<std::string> opened;
        std::string heard;
    };
    // A page opens only when the dialog is confirmed and has an address; the reported state
    // depends on the button alone.
    const Case cases[] = {
        {true, "https://store.example/app?id=a", {"https://store.example/app?id=a"}, "view:0"},
        {false, "https://store.example/app?id=a", {}, "view:2"},
        {true, "", {}, "view:0"},  // nothing to open; the answer still comes
    };
    int owner = 0;
    listen(&owner, "view");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard + " " + c.url);
        device.opened_urls.clear();
        reported.clear();
        heard.clear();
        popup.show_dialog(dialog("New game", c.url));
        ASSERT_NE(popup.shown(), nullptr);
        EXPECT_EQ(popup.shown()->title, "New game");
        EXPECT_TRUE(heard.empty()) << "nothing is reported while it is up";

        EXPECT_EQ(popup.answer(c.confirm), "");
        EXPECT_EQ(device.opened_urls, c.opened) << "through the phone's own way of opening";
        EXPECT_EQ(reported, c.opened);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(popup.shown(), nullptr) << "disposed of";
    }
    // heard was last cleared at the start of the final case, so the single entry counted below is
    // that case's answer.
    EXPECT_EQ(popup.answer(true), "no dialog is open");
    EXPECT_EQ(heard.size(), 1u) << "an answer to no dialog reports nothing";
}

TEST_F(DesktopNativePopupTest, DialogsStackAndAnAnswerGoesToTheOneOnTop) {
    popup.show_dialog(dialog("first", "https://a"));
    popup.show_dialog(dialog("second", "https://b"));
    EXPECT_EQ(popup.shown()->title, "second");
    // Answering the second dialog leaves the first waiting beneath it until it gets an answer of
    // its own.
    ASSERT_EQ(popup.answer(true), "");
    EXPECT_EQ(device.opened_urls, std::vector<std::string>{"https://b"});
    ASSERT_NE(popup.shown(), nullptr);
    EXPECT_EQ(popup.shown()->title, "first");
    ASSERT_EQ(popup.answer(false), "");
    EXPECT_EQ(popup.shown(), nullptr);
}

TEST_F(DesktopNativePopupTest, ASubscriberMayShowTheNextDialogOrLeaveWhileItIsTold) {
    int a = 0, b = 0;
    // This callback changes both the subscriber list and the dialog stack while answer is still
    // running. The subscribers to notify must be fixed beforehand, or b could be missed, and the
    // dialog removed must be the answered one, or the follow-up would vanish at once.
    NativePopup::subscribe_dialog_complete(&a, [&](int state) {
        heard.push_back("a:" + std::to_string(state));
        NativePopup::unsubscribe_dialog_complete(&a);
        popup.show_dialog(dialog("follow-up", ""));
    });
    listen(&b, "b");
    popup.show_dialog(dialog("first", ""));
    ASSERT_EQ(popup.answer(false), "");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2"}))
        << "everyone subscribed at the start";
    ASSERT_NE(popup.shown(), nullptr) << "the follow-up is not disposed of with the first";
    EXPECT_EQ(popup.shown()->title, "follow-up");

    heard.clear();
    ASSERT_EQ(popup.answer(true), "");
    EXPECT_EQ(heard, std::vector<std::string>{"b:0"});
}

TEST_F(DesktopNativePopupTest, UnsubscribingRemovesTheLatestSubscriptionOfItsOwnerOnly) {
    int a = 0, b = 0;
    listen(&a, "a1");
    listen(&b, "b");
    listen(&a, "a2");
    // The list is a1, b, a2 at this point; the removal takes a2 and leaves a1 and b in their
    // order.
    NativePopup::unsubscribe_dialog_complete(&a);
    NativePopup::unsubscribe_dialog_complete(&heard);  // never subscribed: nothing happens
    EXPECT_EQ(NativePopup::dialog_complete_subscribers(), 2u);
    popup.show_dialog(dialog("t", ""));
    popup.answer(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1:2", "b:2"}));
}

TEST_F(DesktopNativePopupTest, ItLogsWhatIsShownAndAnswered) {
    popup.show_dialog(dialog("New game", ""));
    popup.answer(true);
    EXPECT_EQ(logs, (std::vector<std::string>{"native dialog shown: \"New game\" [Ok] [Cancel]",
                                              "native dialog answered: Ok",
                                              "native dialog has no address to open"}));
}

}  // namespace
