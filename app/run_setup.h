#pragma once
// Setting up a run the same way for the window, headless runs and tests: the
// run script read from its file, and the run driver's hooks.
#include <string>

#include "app/run_driver.h"
#include "app/script.h"

namespace host {
class DesktopNativePopup;
class SimulatedDevice;
}  // namespace host
namespace host::ads {
class SimulatedAdNetworks;
}

namespace app {

class Autopilot;
class DesktopRun;

/// Reads and parses the run script `file` into `script`. Returns 0, or the
/// exit status 1 after one line on standard error saying what is wrong (a file
/// that is not a readable regular file, or the first bad line and its number).
int load_script(const std::string& file, Script& script);

/// Whether the script stops the run itself (a `quit` line).
bool script_quits(const Script& script);

/// The run driver's hooks for a run on `device` played by `autopilot` (autopilot
/// on/off, network on/off, the autopilot's step before each frame).
RunDriver::Hooks run_hooks(host::SimulatedDevice& device, Autopilot& autopilot);

/// The same for `run`.
RunDriver::Hooks desktop_hooks(DesktopRun& run, Autopilot& autopilot);

/// The simulated ad networks' hooks: stepped between frames, covering the game
/// while a full-screen ad shows, steered by the `ads` command.
void add_ad_hooks(RunDriver::Hooks& hooks, host::ads::SimulatedAdNetworks& ads);

/// The `dialog ok|cancel` command: presses a button of the native dialog on top of `popup`.
void add_dialog_hook(RunDriver::Hooks& hooks, host::DesktopNativePopup& popup);

}  // namespace app
