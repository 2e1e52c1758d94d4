/*
 * Drives the engine frame by frame, either freely until a time limit or by the commands of a
 * script. Everything that advances the game goes through step, which may first wait for web
 * requests, then lets a simulated ad cover the game or runs one engine frame. An event sink notes
 * the game's quit and the log line a script is waiting for, and the loops look at those flags
 * between steps. Abilities that differ between runs come in as hooks; a command whose hook is
 * missing fails with a reason.
 */
#include "app/run_driver.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/services.h"
#include "platform/web_transport.h"

namespace app {

RunDriver::RunDriver(engine::Engine& engine, Hooks hooks, double fps, bool pace_network)
    : engine_(engine), hooks_(std::move(hooks)), fps_(fps), pace_network_(pace_network) {
    // The sink stays with the engine and may be called after this driver is gone. The weak pointer
    // to alive_ expires with the driver, and the check comes before any member is touched.
    engine_.events().add_sink([this, alive = std::weak_ptr<bool>(alive_)](const nlohmann::json& e) {
        if (alive.expired()) return;
        const std::string& kind = e["kind"].get_ref<const std::string&>();
        if (kind == "quit") quit_seen_ = true;
        // Any log line containing the watched text counts. Once one has matched, later lines are
        // not compared, so they cannot reset the flag.
        if (kind == "log" && watched_ && !watched_seen_) {
            const std::string& text = e["text"].get_ref<const std::string&>();
            watched_seen_ = text.find(*watched_) != std::string::npos;
        }
    });
}

// Gives open requests real time to finish, but at most until one frame length after the previous
// step began: at 50 fps, 20 ms. If that moment has already passed, the loop does not run and the
// frame is not delayed further.
void RunDriver::wait_for_network(platform::WebTransport& web) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point due = last_step_ + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(1.0 / fps_));
    const int open = web.pending();
    for (Clock::time_point now = Clock::now(); now < due; now = Clock::now()) {
        // When the wait reports nothing, the rest of the frame's time is slept away, so the pace
        // stays the same.
        if (!web.wait(std::chrono::duration<double>(due - now).count())) {
            std::this_thread::sleep_until(due);
            return;
        }
        // Completing here rather than in the frame changes nothing the game sees: the frame
        // polls first thing and finds the request done.
        web.poll();
        // Fewer requests open than at the start means one has completed, so the frame can run at
        // once and deal with it.
        if (web.pending() < open) return;
    }
}

// One step is one frame of 1 / fps_ seconds, whether the game or an ad has the screen. Both paths
// count it in frames_.
void RunDriver::step() {
    platform::WebTransport* web = engine_.services().web;
    if (pace_network_ && web && web->pending() > 0) wait_for_network(*web);
    // Taken after the network wait, so the next wait is measured from the start of this frame's
    // work.
    last_step_ = std::chrono::steady_clock::now();
    // --- Simulated ad networks: a full-screen ad covers the game as on a phone.
    if (hooks_.ads_step && hooks_.ads_step(1.0 / fps_)) {
        if (hooks_.while_covered) hooks_.while_covered();
        // Under an ad no frame is run and before_frame is not called; the engine is only told that
        // real time has passed.
        engine_.pass_real_time(1.0 / fps_);
        ++frames_;
        return;
    }
    if (hooks_.before_frame) hooks_.before_frame();
    engine_.frame(1.0 / fps_);
    ++frames_;
}

// Ends on the game's own quit event or at the time limit. The script's quit command sets stop_,
// which this loop does not look at.
void RunDriver::run_free(double max_seconds) {
    while (!quit_seen_ && elapsed() < max_seconds) step();
}

// The condition is tested before the first step, so one that already holds costs no frame, and
// again after each step before the time is checked. The earlier of the two limits counts: at 12 s
// with a limit of 5 and a deadline of 15, it gives up at 15 s. A quit also returns false, unless
// the condition came true in that same step.
bool RunDriver::wait_until(const std::function<bool()>& done, double limit, double deadline) {
    double until = elapsed() + limit;
    while (!done()) {
        if (quit_seen_ || elapsed() >= until || elapsed() >= deadline) return false;
        step();
    }
    return true;
}

// A script with a parse error runs none of its commands. A quit, by the game or by the script,
// drops the remaining commands and counts as success.
std::optional<ScriptError> RunDriver::run_script(const Script& script, double max_seconds) {
    if (script.error) return script.error;
    for (const ScriptCommand& c : script.commands) {
        if (quit_seen_ || stop_) break;
        // A frames, seconds or hold command cut short by the deadline reports nothing itself; the
        // error appears here, at the next command. If it was the last one, the script ends without
        // an error.
        if (elapsed() >= max_seconds)
            return ScriptError{c.line, "the run's time limit was reached"};
        if (auto why = execute(c, max_seconds)) return ScriptError{c.line, *why};
    }
    return std::nullopt;
}

// Returns nothing on success, or the reason for the failure, to which run_script adds the script's
// line.
std::optional<std::string> RunDriver::execute(const ScriptCommand& c, double deadline) {
    using K = ScriptCommand::Kind;
    // Rounds to the nearest whole frame: 0.33 s at 60 fps is 19.8 frames, and adding 0.5 before
    // the cut gives 20.
    auto frames_for = [&](double seconds) { return static_cast<long>(seconds * fps_ + 0.5); };
    switch (c.kind) {
        case K::Frames:
        case K::Seconds: {
            long n = c.kind == K::Frames ? static_cast<long>(c.number) : frames_for(c.number);
            for (long i = 0; i < n && !quit_seen_ && elapsed() < deadline; ++i) step();
            return std::nullopt;
        }
        case K::UntilScene: {
            auto in_scene = [&] {
                for (auto* s : engine_.loaded_scenes())
                    if (s->name() == c.text) return true;
                return false;
            };
            if (!wait_until(in_scene, c.number, deadline))
                return "scene " + c.text + " was not reached within " + std::to_string(c.number) +
                       " s";
            return std::nullopt;
        }
        case K::UntilLog: {
            // The watch starts here, so a line logged before this command does not count. It is
            // cleared again below, so the sink stops comparing once the wait is over.
            watched_ = c.text;
            watched_seen_ = false;
            const bool logged = wait_until([&] { return watched_seen_; }, c.number, deadline);
            watched_.reset();
            if (!logged)
                return "no log line \"" + c.text + "\" within " + std::to_string(c.number) + " s";
            return std::nullopt;
        }
        case K::Press: {
            std::string why = engine_.press(c.text);
            if (!why.empty()) return "cannot press " + c.text + ": " + why;
            // Lets one step pass, so the next command meets the game after it has had time to
            // react. A refused press returns before this.
            step();
            return std::nullopt;
        }
        case K::Key: {
            auto key = engine::key_from_name(c.text);
            if (!key) return "unknown key " + c.text;
            // Under a full-screen ad the key is the ad's; queued for the game, it would act
            // on the screen the player no longer saw when the ad closes.
            if (!(hooks_.ads_take_key && hooks_.ads_take_key(*key))) engine_.input().tap_key(*key);
            step();
            return std::nullopt;
        }
        case K::Hold: {
            auto key = engine::key_from_name(c.text);
            if (!key) return "unknown key " + c.text;
            // Who gets the key is decided once, at the start. The release below follows the same
            // decision, so the game never receives a release for a press that went to the ad.
            const bool to_ad = hooks_.ads_take_key && hooks_.ads_take_key(*key);
            if (!to_ad) engine_.input().set_key(*key, true);
            for (long i = 0, n = frames_for(c.number); i < n && !quit_seen_ && elapsed() < deadline;
                 ++i)
                step();
            // Runs even when a quit or the deadline ended the loop early, so the key is not left
            // held down.
            if (!to_ad) engine_.input().set_key(*key, false);
            return std::nullopt;
        }
        case K::Autopilot:
            if (!hooks_.set_autopilot) return std::string("this run has no autopilot");
            // Any word other than "on" switches the autopilot off; the app, network and dialog
            // commands test for a single word in the same way.
            hooks_.set_autopilot(c.text == "on");
            return std::nullopt;
        case K::App:
            engine_.application_pause(c.text == "pause");
            return std::nullopt;
        case K::Network:
            if (!hooks_.set_network) return std::string("this run cannot switch the network");
            hooks_.set_network(c.text == "online");
            return std::nullopt;
        case K::Date:
        case K::Days:
            // Date sets a given date and Days moves it by a number of days cut to a whole one.
            // Each needs only its own hook.
            if (!(c.kind == K::Date ? bool(hooks_.set_date) : bool(hooks_.move_date)))
                return std::string("this run cannot set the phone's date");
            if (c.kind == K::Date)
                hooks_.set_date(c.text);
            else
                hooks_.move_date(static_cast<int>(c.number));
            return std::nullopt;
        case K::Dialog: {
            if (!hooks_.dialog) return std::string("no dialog is open");
            std::string why = hooks_.dialog(c.text == "ok");
            if (!why.empty()) return why;
            step();
            return std::nullopt;
        }
        // Takes no step, so the picture shows the state the previous command left behind.
        case K::Screenshot: {
            if (!hooks_.screenshot) return std::string("this build cannot draw screenshots");
            std::string why = hooks_.screenshot(c.text);
            if (!why.empty()) return why;
            return std::nullopt;
        }
        case K::Dump: {
            if (!hooks_.screen_dump) return std::string("this build cannot read the screen");
            std::string why = hooks_.screen_dump(c.text);
            if (!why.empty()) return why;
            return std::nullopt;
        }
        case K::Ads: {  // simulated ad networks
            if (!hooks_.steer_ads) return std::string("this run has no simulated ad networks");
            std::string why = hooks_.steer_ads(c.args[0], c.args[1], c.args[2]);
            if (!why.empty()) return why;
            return std::nullopt;
        }
        case K::Quit:
            // Only marks the end: run_script stops before the next command, and the engine is not
            // told to quit.
            stop_ = true;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace app
