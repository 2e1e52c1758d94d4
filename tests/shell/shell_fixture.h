#pragma once
// A run over real in-memory services for the game shell's screens: a SQLite store in memory, a
// simulated phone, and the event log kept for the checks.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "tests/support/engine_harness.h"
#include "tests/support/recording_ad_layer.h"

namespace shell_test {

/// Build indices of the scenes the shell loads by name.
inline constexpr int kMainMenu = 4;
inline constexpr int kLevelSelection = 5;
inline constexpr int kGameplay = 6;

class ShellTest : public testkit::EngineHarness {
  public:
    /// A child object with a button that runs `on_click`.
    static engine::GameObject& button(engine::GameObject& parent, std::string name,
                                      std::function<void()> on_click) {
        engine::GameObject& o = parent.create_child(std::move(name));
        o.add_component<engine::Button>().add_listener(std::move(on_click));
        return o;
    }
    /// A child object, hidden when `shown` is false.
    static engine::GameObject& panel(engine::GameObject& parent, std::string name,
                                     bool shown = false) {
        engine::GameObject& o = parent.create_child(std::move(name));
        o.set_active(shown);
        return o;
    }
    /// Which entries of a list are shown, as a string of 0 and 1 ("0100").
    static std::string shown(const std::vector<engine::GameObject*>& list) {
        std::string out;
        for (auto* o : list) out += o->active_self() ? '1' : '0';
        return out;
    }

  protected:
    ShellTest() {
        services.store = &store;
        services.device = &device;
    }

    /// Presses the button at `path` and runs the frame that handles it.
    void press(const std::string& path) {
        ASSERT_EQ(engine.press(path), "") << path;
        frames(1);
    }
    /// Taps the back key, runs the frame that sees it and one that releases it, so the next tap
    /// is a new press.
    void back_key() {
        engine.input().tap_key(engine::Key::Escape);
        frames(2);
    }

    /// Kinds "scene" with op "load": the names of the scenes loaded so far.
    std::vector<std::string> scene_loads() const {
        std::vector<std::string> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == "scene" && e["op"] == "load") out.push_back(e["name"]);
        return out;
    }
    /// The store writes of one key, values only.
    std::vector<std::string> writes_of(const std::string& key) const {
        std::vector<std::string> out;
        for (const std::string& w : store_writes())
            if (w.rfind(key + "=", 0) == 0) out.push_back(w.substr(key.size() + 1));
        return out;
    }
    /// The ad-layer calls the screens made so far.
    const std::vector<std::string>& ad_calls() const {
        return test_support::RecordingAdLayer::calls();
    }

    host::SqliteSettingsStore& store = phone.store();
    host::SimulatedDevice& device = phone.device();
};

}  // namespace shell_test
