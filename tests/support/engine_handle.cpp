/*
 * Passes each call on to the engine behind the handle and adds no state or checks of its own, so
 * results and failures are the engine's. The handle only points to its engine and must not outlive
 * it. Where a test needs an engine of its own, EngineOwner at the end creates and holds it, and
 * the handle is then built on that object.
 */
#include "tests/support/engine_handle.h"

#include "platform/engine/engine.h"

namespace testkit {

// The header keeps its own copy of the step because it does not include the engine's class. If the
// two values ever differ, the build stops here.
static_assert(EngineHandle::kFixedStep == engine::Engine::kFixedStep);

// The name and builder are taken by value and moved on, which spares a second copy.
void EngineHandle::register_scene(int build_index, std::string name, engine::SceneBuilder builder) {
    engine_->register_scene(build_index, std::move(name), std::move(builder));
}
void EngineHandle::load_scene(std::string_view name) { engine_->load_scene(name); }
void EngineHandle::load_scene(int build_index) { engine_->load_scene(build_index); }
void EngineHandle::load_scene_additive(std::string_view name) { engine_->load_scene_additive(name); }
void EngineHandle::load_scene_additive(int build_index) { engine_->load_scene_additive(build_index); }
void EngineHandle::unload_scene(std::string_view name) { engine_->unload_scene(name); }
void EngineHandle::unload_scene(int build_index) { engine_->unload_scene(build_index); }
engine::Scene* EngineHandle::active_scene() const { return engine_->active_scene(); }
std::vector<engine::Scene*> EngineHandle::loaded_scenes() const { return engine_->loaded_scenes(); }
const engine::Scene& EngineHandle::keep_alive_scene() const { return engine_->keep_alive_scene(); }
void EngineHandle::keep_alive(engine::GameObject& object) { engine_->keep_alive(object); }
void EngineHandle::start(int build_index) { engine_->start(build_index); }

engine::GameObject& EngineHandle::create_object(std::string name) {
    return engine_->create_object(std::move(name));
}
// The defaults for parent and name stand only in the header, so change them there.
engine::GameObject& EngineHandle::instantiate(const engine::Template& tmpl, engine::Vec3 position,
                                              engine::Vec3 euler, engine::GameObject* parent,
                                              std::string name) {
    return engine_->instantiate(tmpl, position, euler, parent, std::move(name));
}
void EngineHandle::destroy(engine::GameObject& object) { engine_->destroy(object); }
engine::GameObject* EngineHandle::find(std::string_view path) const { return engine_->find(path); }
std::vector<engine::GameObject*> EngineHandle::find_with_tag(std::string_view tag) const {
    return engine_->find_with_tag(tag);
}

void EngineHandle::frame(double real_dt) { engine_->frame(real_dt); }
long EngineHandle::frame_count() const { return engine_->frame_count(); }
double EngineHandle::time() const { return engine_->time(); }
double EngineHandle::real_time() const { return engine_->real_time(); }
float EngineHandle::time_scale() const { return engine_->time_scale(); }
void EngineHandle::set_time_scale(float scale) { engine_->set_time_scale(scale); }

// Const here protects only the pointer: a const handle still gives out an input that can be
// changed.
engine::Input& EngineHandle::input() const { return engine_->input(); }
std::string EngineHandle::press(std::string_view path) { return engine_->press(path); }
std::string EngineHandle::check_pressable(std::string_view path) const {
    return engine_->check_pressable(path);
}

engine::AudioListenerState& EngineHandle::audio_listener() const { return engine_->audio_listener(); }
platform::Services& EngineHandle::services() const { return engine_->services(); }
engine::EventLog& EngineHandle::events() const { return engine_->events(); }

// Ownership passes to the engine. The pointer from physics() is only borrowed.
void EngineHandle::set_physics(std::unique_ptr<engine::PhysicsWorld> physics) {
    engine_->set_physics(std::move(physics));
}
engine::PhysicsWorld* EngineHandle::physics() const { return engine_->physics(); }

void EngineHandle::application_pause(bool paused) { engine_->application_pause(paused); }
bool EngineHandle::application_paused() const { return engine_->application_paused(); }

detail::EngineOwner::EngineOwner(platform::Services& services)
    : owned(std::make_unique<engine::Engine>(services)) {}
// Defined here because destroying the unique_ptr needs the complete engine class, which the header
// only declares.
detail::EngineOwner::~EngineOwner() = default;

}  // namespace testkit
