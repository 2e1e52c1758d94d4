/*
 * Static entry points that look up the current engine on each call and forward to it or to one of
 * its services, so no engine pointer is kept here between calls. With no engine current, or with
 * the needed service absent, a call throws std::logic_error. Settings writes, opened URLs and quit
 * requests also go to the engine's event log. The one piece of state held here is the list of
 * "store" events that Prefs::write_together keeps back until the store has returned without
 * throwing.
 */
#include "platform/engine/runtime.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/engine/engine_internals.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/web_transport.h"

namespace engine {

Engine& current_engine() {
    Engine* e = Engine::current();
    if (!e) throw std::logic_error("no engine is running");
    return *e;
}

// The service pointers inside may be null, which is why the callers below pass them through need()
// first.
platform::Services& current_services() {
    return current_engine().services();
}

EventLog& current_events() {
    return current_engine().events();
}

namespace {

// Turns a service pointer that may be null into a reference. With `what` as "device" the exception
// reads "no device service in this run".
template <class T>
T& need(T* service, const char* what) {
    if (!service) throw std::logic_error(std::string("no ") + what + " service in this run");
    return *service;
}
}  // namespace

void Debug::Log(std::string text) {
    current_engine().log(std::move(text));
}

float Time::delta_time() {
    return current_engine().delta_time();
}
float Time::unscaled_delta_time() {
    return current_engine().unscaled_delta_time();
}
double Time::time() {
    return current_engine().time();
}
double Time::real_time() {
    return current_engine().real_time();
}
float Time::time_scale() {
    return current_engine().time_scale();
}
void Time::set_time_scale(float scale) {
    current_engine().set_time_scale(scale);
}
long Time::frame_count() {
    return current_engine().frame_count();
}

namespace {

// The "store" events of the writes inside Prefs::write_together, held until its commit.
// Main thread only, like everything the engine runs.
struct HeldStoreEvents {
    // Number of write_together calls now on the stack; at 0 a "store" event goes straight to the
    // log.
    int depth = 0;
    std::vector<nlohmann::json> events;
};
// Shared by the whole process, not kept per engine, so each way out of write_together has to bring
// the depth back down; otherwise later events would pile up here unseen.
HeldStoreEvents held_store_events;

void store_event(nlohmann::json fields) {
    if (held_store_events.depth > 0) {
        held_store_events.events.push_back(std::move(fields));
    } else {
        current_events().emit("store", std::move(fields));
    }
}

}  // namespace

int Prefs::get_int(std::string_view key, int fallback) {
    return need(current_services().store, "settings store").get_int(key, fallback);
}
void Prefs::set_int(std::string_view key, int value) {
    // The write comes before the event, so a store that throws leaves no "store" event behind.
    need(current_services().store, "settings store").set_int(key, value);
    store_event({{"key", key}, {"value", value}});
}
std::string Prefs::get_string(std::string_view key, std::string_view fallback) {
    return need(current_services().store, "settings store").get_string(key, fallback);
}
void Prefs::set_string(std::string_view key, std::string_view value) {
    need(current_services().store, "settings store").set_string(key, value);
    store_event({{"key", key}, {"value", value}});
}
bool Prefs::has_key(std::string_view key) {
    return need(current_services().store, "settings store").has_key(key);
}
void Prefs::flush() {
    need(current_services().store, "settings store").flush();
}
// Two set_int calls inside `writes` run at depth 1 and add two held events; once the store
// returns, the depth is 0 and both are emitted in the order written. A nested call leaves its
// events in the same list for the outermost call to emit.
void Prefs::write_together(const std::function<void()>& writes) {
    platform::SettingsStore& store = need(current_services().store, "settings store");
    // Must be read before the increment, since afterwards the depth is at least 1 for nested and
    // outermost calls alike.
    const bool outermost = held_store_events.depth == 0;
    ++held_store_events.depth;
    try {
        store.write_together(writes);
    } catch (...) {
        --held_store_events.depth;
        // Without this, the events of a dropped transaction would come out with the next one that
        // succeeds.
        if (outermost) held_store_events.events.clear();
        throw;
    }
    --held_store_events.depth;
    if (!outermost) return;
    // Moved to a local first, so that if emitting leads to another write_together, the vector
    // being walked does not change.
    std::vector<nlohmann::json> events = std::move(held_store_events.events);
    held_store_events.events.clear();
    for (auto& fields : events) current_events().emit("store", std::move(fields));
}

void SceneManager::load(std::string_view name) {
    current_engine().load_scene(name);
}
void SceneManager::load(int build_index) {
    current_engine().load_scene(build_index);
}
void SceneManager::load_additive(std::string_view name) {
    current_engine().load_scene_additive(name);
}
void SceneManager::load_additive(int build_index) {
    current_engine().load_scene_additive(build_index);
}
void SceneManager::unload(std::string_view name) {
    current_engine().unload_scene(name);
}
void SceneManager::unload(int build_index) {
    current_engine().unload_scene(build_index);
}
std::string SceneManager::active_name() {
    Scene* s = current_engine().active_scene();
    return s ? s->name() : "";
}
// -1 means no scene is active, where active_name() gives an empty string.
int SceneManager::active_index() {
    Scene* s = current_engine().active_scene();
    return s ? s->build_index() : -1;
}

platform::RuntimePlatform Application::platform() {
    return need(current_services().device, "device").platform();
}
std::string Application::identifier() {
    return need(current_services().device, "device").application_identifier();
}
std::string Application::product_name() {
    return need(current_services().device, "device").product_name();
}
platform::Reachability Application::internet_reachability() {
    return need(current_services().device, "device").reachability();
}
bool Application::is_installed(const std::string& package) {
    return need(current_services().device, "device").is_installed(package);
}
void Application::open_url(const std::string& url) {
    // Logged before the device is looked up, so the event is recorded even when need() then
    // throws.
    current_events().emit("url", {{"url", url}});
    need(current_services().device, "device").open_url(url);
}
void Application::quit() {
    // Emitted first, so the event is in the log even if the device's quit() does not return.
    current_events().emit("quit");
    need(current_services().device, "device").quit();
}
void Application::set_sleep_timeout(int seconds) {
    need(current_services().device, "device").set_sleep_timeout(seconds);
}
void Application::play_fullscreen_movie(const std::string& path) {
    need(current_services().device, "device").play_fullscreen_movie(path);
}
// The two path queries use the files service, so they work in a run that has no device.
std::string Application::streaming_assets_path() {
    return need(current_services().files, "files").streaming_assets_path();
}
std::string Application::persistent_data_path() {
    return need(current_services().files, "files").persistent_data_path();
}

// The result is the tracker's own handle, not the transport's pointer. The caller must keep a copy
// until the request is done: once the last one is gone, the tracker's next poll cancels a request
// still running.
std::shared_ptr<platform::WebRequest> Web::get(const std::string& url) {
    Engine& e = current_engine();
    return e.internals().requests.track(need(e.services().web, "web").get(url));
}
std::shared_ptr<platform::WebRequest> Web::get(const std::string& url,
                                               platform::WebContent content) {
    Engine& e = current_engine();
    return e.internals().requests.track(need(e.services().web, "web").get(url, content));
}

// Pause and volume are separate fields, so pausing leaves the volume as it was set.
void AudioListener::set_pause(bool paused) {
    current_engine().audio_listener().paused = paused;
}
bool AudioListener::pause() {
    return current_engine().audio_listener().paused;
}
void AudioListener::set_volume(float volume) {
    current_engine().audio_listener().volume = volume;
}
float AudioListener::volume() {
    return current_engine().audio_listener().volume;
}

}  // namespace engine
