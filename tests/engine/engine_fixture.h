#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "tests/support/recorder.h"

/// An engine with no outside services and a journal for Recorder components.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : engine(services) {
        engine::reset_run_state();
        engine.events().set_recording(true);
    }

    /// Registers scene `index` named `name` built by `builder`.
    void scene(int index, std::string name, engine::SceneBuilder builder) {
        engine.register_scene(index, std::move(name), std::move(builder));
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(double s, double dt = 1.0 / 60) { frames(static_cast<int>(s / dt + 0.5), dt); }
    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == "log") out.push_back(e["text"]);
        return out;
    }
    testkit::Recorder& recorder(engine::GameObject& o, std::string label) {
        return o.add_component<testkit::Recorder>(journal, std::move(label));
    }

    // The journal outlives the engine: tearing the engine down still journals.
    std::vector<std::string> journal;
    platform::Services services;
    engine::Engine engine;
};
