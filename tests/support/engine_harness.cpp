/*
 * Builds a fresh engine for a fixture and lets the test drive it by hand. The constructor wires
 * the phone to the scripted transport, creates the engine over the services and turns event
 * recording on. Tests then register scenes, step frames and read the outcome back from the
 * recorded event log. The log, store and text queries are filters over that one log, so clearing
 * it empties them all.
 */
#include "tests/support/engine_harness.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace testkit {

namespace {

host::PhoneSetup phone_setup(const platform::BuildSettings& settings, platform::WebTransport& web) {
    host::PhoneSetup setup;
    setup.settings = settings;
    setup.web = &web;
    return setup;
}

}  // namespace

// Members initialise in declaration order, so web exists before the phone takes its address, and
// engine_ before the handle that wraps it.
EngineHarness::EngineHarness(const platform::BuildSettings& settings)
    : phone(phone_setup(settings, web)),
      engine_(std::make_unique<engine::Engine>(services)),
      engine(*engine_) {
    engine::reset_run_state();
    engine.events().set_recording(true);
}

EngineHarness::~EngineHarness() = default;

void EngineHarness::clear_events() { engine.events().clear_recorded(); }

void EngineHarness::scene(int index, std::string name, engine::SceneBuilder builder) {
    engine.register_scene(index, std::move(name), std::move(builder));
}

void EngineHarness::build(engine::SceneBuilder builder) {
    scene(0, "S", std::move(builder));
    engine.start(0);
}

void EngineHarness::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
}

void EngineHarness::seconds(double s, double dt) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient of 59.999 runs 60
    // frames and not 59.
    frames(static_cast<int>(s / dt + 0.5), dt);
}

std::vector<std::string> EngineHarness::texts(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& e : engine.events().recorded())
        if (e["kind"] == kind) out.push_back(e["text"]);
    return out;
}

long EngineHarness::log_count(const std::string& text) const {
    const auto all = logs();
    return std::count(all.begin(), all.end(), text);
}

std::vector<std::string> EngineHarness::store_writes() const {
    std::vector<std::string> out;
    for (const auto& e : engine.events().recorded()) {
        if (e["kind"] != "store") continue;
        const auto& v = e["value"];
        // dump() would put quotes round a string, so strings are taken as they are; other values
        // appear as JSON text.
        out.push_back(e["key"].get<std::string>() + "=" +
                      (v.is_string() ? v.get<std::string>() : v.dump()));
    }
    return out;
}

}  // namespace testkit
