#pragma once
// An engine over an in-memory settings store, recording its events, for the mission scene's
// components.
#include <gtest/gtest.h>

#include <string>

#include "host/sqlite_settings_store.h"
#include "tests/support/engine_harness.h"

class MissionTest : public testkit::EngineHarness {
  protected:
    MissionTest() { services.store = &store; }

    /// Builds scene `name` with `builder` and starts it (every object created, nothing run yet).
    void start_scene(engine::SceneBuilder builder, std::string name = "Gameplay", int index = 6) {
        scene(index, std::move(name), std::move(builder));
        engine.start(index);
    }

    host::SqliteSettingsStore& store = phone.store();
};
