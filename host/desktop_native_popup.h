#pragma once
// The desktop stand-in for the phone's native popup plug-in: it keeps the
// dialogs that are up for the window to draw and for a script or the
// autopilot to answer. The confirm button's web page goes to the phone's own
// way of opening addresses (Device::open_url), which records it and never
// hands the address to a shell.
#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/native_popup.h"

namespace host {

class DesktopNativePopup final : public platform::NativePopup {
  public:
    /// Where the plug-in's log lines and opened pages are reported (the run's event log);
    /// either may be left empty.
    struct Observer {
        std::function<void(const std::string& line)> log;
        std::function<void(const std::string& url)> opened;
    };

    /// Borrows `device` for its whole life.
    explicit DesktopNativePopup(platform::Device& device, Observer observer = {});

    void show_dialog(const Dialog& dialog) override;

    /// The dialog on top, or nullptr when none is up.
    const Dialog* shown() const { return dialogs_.empty() ? nullptr : &dialogs_.back(); }
    /// Presses a button of the dialog on top: opens its address on confirm, reports the result
    /// to the subscribers, disposes of it. Returns "" or why it could not ("no dialog is open").
    std::string answer(bool confirm);
    /// Lets the observer be set once the event log it reports to exists.
    void set_observer(Observer observer) { observer_ = std::move(observer); }

  private:
    void log(const std::string& line) const;

    platform::Device& device_;
    Observer observer_;
    std::vector<Dialog> dialogs_;
};

}  // namespace host
