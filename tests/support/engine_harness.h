#pragma once
// The engine of a unit test and the helpers every fixture steps and reads it
// with. Class-wide state is reset and the event log recorded. An in-memory
// phone (and a scripted web transport) is at hand, but the engine sees only
// what the fixture lends it through `services`: an engine test lends nothing,
// a shell test the store and the device, an SDK test everything. Fixtures reach
// the engine through its handle (`engine`), not its class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/phone_services.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene.h"
#include "platform/services.h"
#include "tests/support/engine_handle.h"
#include "tests/support/fake_web_transport.h"
#include "tests/support/recorder.h"

namespace testkit {

class EngineHarness : public ::testing::Test {
  protected:
    /// One frame at 60 frames per second.
    static constexpr double kFrame = 1.0 / 60;

    /// The phone's device is made with `settings`; the engine's services stay empty.
    explicit EngineHarness(const platform::BuildSettings& settings = {});
    ~EngineHarness() override;

    /// Registers scene `index` named `name` built by `builder`.
    void scene(int index, std::string name, engine::SceneBuilder builder);
    /// Registers `builder` as scene 0 and starts it.
    void build(engine::SceneBuilder builder);
    /// Runs `n` frames of `dt` real seconds each.
    void frames(int n, double dt = kFrame);
    /// Runs frames of `dt` until `s` real seconds have passed (rounded to whole frames).
    void seconds(double s, double dt = kFrame);

    /// The "text" of every recorded event of `kind` ("log", "sdk_log"), in order.
    std::vector<std::string> texts(const std::string& kind) const;
    /// The debug-log lines so far.
    std::vector<std::string> logs() const { return texts("log"); }
    /// How many debug-log lines equal `text`.
    long log_count(const std::string& text) const;
    bool logged(const std::string& text) const { return log_count(text) > 0; }
    /// "key=value" for every settings write so far.
    std::vector<std::string> store_writes() const;
    /// Forgets the events recorded so far.
    void clear_events();

    /// Adds a Recorder labelled `label` to `o`, writing into `journal`.
    Recorder& recorder(engine::GameObject& o, std::string label) {
        return o.add_component<Recorder>(journal, std::move(label));
    }

    // The journal and the phone outlive the engine: tearing the engine down still
    // journals, and components may reach their services while they go.
    std::vector<std::string> journal;
    test_support::FakeWebTransport web;
    host::PhoneServices phone;
    /// What the engine stands on; empty until the fixture lends it pieces of `phone`.
    platform::Services services;

  private:
    std::unique_ptr<engine::Engine> engine_;

  protected:
    EngineHandle engine;
};

}  // namespace testkit
