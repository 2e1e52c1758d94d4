#pragma once
// A run over real in-memory services for the game shell's screens: a SQLite store in memory, a
// simulated phone, and the event log kept for the checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/mediation/ad_layer_seams.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_state.h"
#include "platform/engine/ui.h"

namespace shell_test {

/// Build indices of the scenes the shell loads by name.
inline constexpr int kMainMenu = 4;
inline constexpr int kLevelSelection = 5;
inline constexpr int kGameplay = 6;

class ShellTest : public ::testing::Test {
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
    ShellTest() : store(":memory:"), device(services.settings), engine(services) {
        services.store = &store;
        services.device = &device;
        engine::reset_run_state();
        engine.events().set_recording(true);
    }

    void scene(int index, std::string name, engine::SceneBuilder builder) {
        engine.register_scene(index, std::move(name), std::move(builder));
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    /// Runs whole frames of 1/60 s until `s` seconds of real time have passed.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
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

    /// Kinds "log": the debug-log lines so far.
    std::vector<std::string> logs() const { return texts("log", "text"); }
    /// Kinds "scene" with op "load": the names of the scenes loaded so far.
    std::vector<std::string> scene_loads() const { return texts("scene", "name"); }
    /// Kinds "store": "key=value" for every settings write so far.
    std::vector<std::string> store_writes() const {
        std::vector<std::string> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == "store")
                out.push_back(
                    e["key"].get<std::string>() + "=" +
                    (e["value"].is_string() ? e["value"].get<std::string>() : e["value"].dump()));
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
    const std::vector<std::string>& ad_calls() const { return AdLayerSeams::calls; }

    platform::Services services;
    host::SqliteSettingsStore store;
    host::SimulatedDevice device;
    engine::Engine engine;

  private:
    std::vector<std::string> texts(const char* kind, const char* field) const {
        std::vector<std::string> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == kind && (std::string(kind) != "scene" || e["op"] == "load"))
                out.push_back(e[field].get<std::string>());
        return out;
    }
};

}  // namespace shell_test
