/*
 * Forwards the game's static analytics calls to the services of the current engine, looked up anew
 * on each call. A service pointer may be null, and the call to it is then skipped. Logging a named
 * event also emits an "analytics" engine event.
 */
#include "platform/engine/analytics_clients.h"
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

namespace engine {

bool FacebookSdk::is_initialized() {
    auto* fb = current_engine().services().facebook;
    return fb && fb->is_initialized();
}

void FacebookSdk::set_first_app_id(const std::string& id) {
    if (auto* fb = current_engine().services().facebook) fb->set_first_app_id(id);
}

// Without a Facebook service on_done is dropped uncalled, so callers must not depend on it to
// continue.
void FacebookSdk::init(std::function<void()> on_done) {
    if (auto* fb = current_engine().services().facebook) fb->init(std::move(on_done));
}

void FacebookSdk::activate_app() {
    if (auto* fb = current_engine().services().facebook) fb->activate_app();
}

void FacebookSdk::log_app_event(const std::string& name, float value) {
    Engine& e = current_engine();
    // Emitted before the null check, so the event appears even without a client; it leaves out
    // value.
    e.events().emit("analytics", {{"sink", "facebook"}, {"name", name}});
    if (auto* fb = e.services().facebook) fb->log_app_event(name, value);
}

void UsageAnalyticsSdk::init(const std::string& api_key) {
    if (auto* u = current_engine().services().usage) u->init(api_key);
}

void UsageAnalyticsSdk::log_event(const std::string& name) {
    Engine& e = current_engine();
    e.events().emit("analytics", {{"sink", "usage"}, {"name", name}});
    if (auto* u = e.services().usage) u->log_event(name);
}

}  // namespace engine
