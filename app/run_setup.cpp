/*
 * Reads a run script from disk and fills the RunDriver's hooks with small lambdas that pass each
 * request on to the device, the autopilot, the ad networks or the dialog. The lambdas hold
 * references only, so those objects have to outlive the driver that takes the hooks. run_hooks
 * makes the base set and desktop_hooks adds the ad and dialog hooks to it; screenshot, screen_dump
 * and while_covered stay empty here.
 */
#include "app/run_setup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/autopilot.h"
#include "app/desktop_run.h"

namespace app {

int load_script(const std::string& file, Script& script) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(file, error);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // An empty regular file is not an error: the insertion then sets the fail bit on `text`, not
    // on `in`, and the empty text is parsed.
    if (regular && in) text << in.rdbuf();
    if (!regular || !in || in.bad()) {
        std::fprintf(stderr, "busgame: cannot read the script %s%s\n", file.c_str(),
                     std::filesystem::is_directory(file, error) ? " (a folder)" : "");
        return 1;
    }
    // `script` is overwritten even when parsing fails; an unreadable file leaves it as it was.
    script = Script::parse(text.str());
    if (script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), script.error->line,
                     script.error->message.c_str());
        return 1;
    }
    return 0;
}

void add_ad_hooks(RunDriver::Hooks& hooks, host::ads::SimulatedAdNetworks& ads) {
    hooks.ads_step = [&ads](double dt) { return ads.step(dt); };
    // The ads learn only whether the key is Escape, not which other key it was.
    hooks.ads_take_key = [&ads](engine::Key key) { return ads.take_key(key == engine::Key::Escape); };
    hooks.steer_ads = [&ads](const std::string& network, const std::string& format,
                             const std::string& how) { return ads.steer(network, format, how); };
}

void add_dialog_hook(RunDriver::Hooks& hooks, host::DesktopNativePopup& popup) {
    hooks.dialog = [&popup](bool ok) { return popup.answer(ok); };
}

bool script_quits(const Script& script) {
    return std::any_of(script.commands.begin(), script.commands.end(),
                       [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Quit; });
}

RunDriver::Hooks run_hooks(host::SimulatedDevice& device, Autopilot& autopilot) {
    RunDriver::Hooks hooks;
    hooks.before_frame = [&autopilot] { autopilot.step(); };
    hooks.set_autopilot = [&autopilot](bool on) { autopilot.set_enabled(on); };
    hooks.set_network = [&device](bool online) { device.set_online(online); };
    // A date that does not parse leaves the device's date alone.
    hooks.set_date = [&device](const std::string& date) {
        if (auto d = platform::CalendarDate::parse(date)) device.set_date(*d);
    };
    hooks.move_date = [&device](int days) { device.move_date(days); };
    return hooks;
}

RunDriver::Hooks desktop_hooks(DesktopRun& run, Autopilot& autopilot) {
    RunDriver::Hooks hooks = run_hooks(run.device(), autopilot);
    add_ad_hooks(hooks, run.ads());
    add_dialog_hook(hooks, run.native_popup());
    return hooks;
}

}  // namespace app
