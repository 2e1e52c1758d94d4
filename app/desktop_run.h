#pragma once
#include <cstdio>
#include <memory>

#include "app/run_options.h"
#include "app/timeline.h"
#include "host/phone_services.h"
#include "host/static_file_server.h"

namespace engine {
class Engine;
}

namespace app {

/// Reports the daily-reward calendar's log lines and writes into the event log of `engine`
/// (which may be made after the calendar; nothing is reported while it is empty).
host::DailyRewardCalendar::Observer daily_reward_observer(
    const std::unique_ptr<engine::Engine>& engine);
/// Reports the native popup plug-in's log lines and the pages it opens (events "log" and
/// "url") into the event log of `engine`, as the calendar's observer does.
host::DesktopNativePopup::Observer native_popup_observer(
    const std::unique_ptr<engine::Engine>& engine);

/// A run of the game on this machine: the real settings store in the data
/// folder, real web requests, the shipped assets, a simulated phone. Throws
/// std::runtime_error with a clear message when it cannot be set up (no
/// assets, a damaged settings file, the config port taken).
class DesktopRun {
  public:
    explicit DesktopRun(const RunOptions& options);
    ~DesktopRun();

    engine::Engine& engine() { return *engine_; }
    host::SimulatedDevice& device() { return phone_->device(); }
    host::ads::SimulatedAdNetworks& ads() { return *phone_->ads(); }
    host::DesktopNativePopup& native_popup() { return phone_->native_popup(); }
    const RunOptions& options() const { return options_; }
    /// Starts the game at the consent screen.
    void start();

  private:
    RunOptions options_;
    std::unique_ptr<host::PhoneServices> phone_;
    std::unique_ptr<host::StaticFileServer> server_;
    std::FILE* events_out_ = nullptr;
    std::unique_ptr<Timeline> timeline_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
