#pragma once
// An engine over an in-memory settings store, recording its events, for the mission scene's
// components.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/sqlite_settings_store.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "platform/services.h"

class MissionTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    MissionTest() : services{.store = &store}, engine(services) {
        engine::reset_run_state();
        engine.events().set_recording(true);
    }

    /// Builds scene `name` with `builder` and starts it (every object created, nothing run yet).
    void start_scene(engine::SceneBuilder builder, std::string name = "Gameplay", int index = 6) {
        engine.register_scene(index, std::move(name), std::move(builder));
        engine.start(index);
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(double s, double dt = kFrame) { frames(static_cast<int>(s / dt + 0.5), dt); }

    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == "log") out.push_back(e["text"]);
        return out;
    }
    long log_count(const std::string& text) const {
        auto all = logs();
        return std::count(all.begin(), all.end(), text);
    }
    bool logged(const std::string& text) const { return log_count(text) > 0; }
    void clear_events() { engine.events().clear_recorded(); }

    host::SqliteSettingsStore store{":memory:"};
    platform::Services services;
    engine::Engine engine;
};
