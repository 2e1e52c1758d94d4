/*
 * Sets up and takes down the engine, and turns exceptions from guarded steps into log lines. The
 * constructor makes this engine the current one and gives the event log a clock that reads the
 * frame and times when asked. The destructor clears the loaded scenes, then the keep-alive scene,
 * then the routines.
 */
#include "platform/engine/engine.h"

#include <atomic>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/engine/engine_internals.h"

namespace engine {

namespace {
std::uint64_t next_serial() {
    // Relaxed order is enough, as the numbers need only differ; the first is 1.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

Engine::Engine(platform::Services& services)
    : services_(services), internals_(std::make_unique<Internals>(*this)), serial_(next_serial()) {
    current_ = this;
    internals_->keep_alive = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    internals_->keep_alive->live_ = true;
    events_.set_clock([this] { return EventLog::Clock{frame_, time_, real_time_}; });
}

Engine::~Engine() {
    // Tear down while the engine is still whole: components and routine frames may reach it.
    for (auto& s : internals_->scenes) tear_down(*s);
    tear_down(*internals_->keep_alive);
    internals_->routines.destroy_all();
    // An engine made later may have become current; its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void Engine::log(std::string text) {
    events_.emit("log", {{"text", std::move(text)}});
}

void Engine::guarded(const char* step, const Component* who, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // This reads who after fn has thrown, so the component must still exist then.
        log(std::string("Exception in ") + (who ? who->type_name() + "." : "") + step +
            (who ? " of " + who->object().path() : "") + ": " + e.what());
    } catch (...) {
        log(std::string("Exception in ") + (who ? who->type_name() + "." : "") + step);
    }
}

void Engine::set_physics(std::unique_ptr<PhysicsWorld> physics) {
    internals_->physics = std::move(physics);
}

PhysicsWorld* Engine::physics() const {
    return internals_->physics.get();
}

void Engine::set_render_hook(std::function<void()> hook) {
    internals_->render_hook = std::move(hook);
}

}  // namespace engine
