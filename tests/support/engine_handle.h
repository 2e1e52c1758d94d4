#pragma once
// The engine as a test steps and reads it. A test holds this handle rather than the engine's
// class, so a change inside the engine's header rebuilds the engine and the test kit, not
// every test. It has the engine's calls that tests make, each going straight to the engine's
// own (engine.h documents them). The handle stands in for the engine wherever a function
// takes one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/event_log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene.h"

namespace platform {
struct Services;
}

namespace testkit {

class EngineHandle {
  public:
    /// The engine's physics step in seconds of game time (checked against it where it is built).
    static constexpr float kFixedStep = 0.02f;

    explicit EngineHandle(engine::Engine& engine) : engine_(&engine) {}

    operator engine::Engine&() const { return *engine_; }
    engine::Engine& get() const { return *engine_; }

    // Scenes.
    void register_scene(int build_index, std::string name, engine::SceneBuilder builder);
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    void load_scene_additive(std::string_view name);
    void load_scene_additive(int build_index);
    void unload_scene(std::string_view name);
    void unload_scene(int build_index);
    engine::Scene* active_scene() const;
    std::vector<engine::Scene*> loaded_scenes() const;
    const engine::Scene& keep_alive_scene() const;
    void keep_alive(engine::GameObject& object);
    void start(int build_index);

    // Objects.
    engine::GameObject& create_object(std::string name);
    engine::GameObject& instantiate(const engine::Template& tmpl, engine::Vec3 position,
                                    engine::Vec3 euler, engine::GameObject* parent = nullptr,
                                    std::string name = "");
    void destroy(engine::GameObject& object);
    engine::GameObject* find(std::string_view path) const;
    std::vector<engine::GameObject*> find_with_tag(std::string_view tag) const;

    // Frame and time.
    void frame(double real_dt);
    long frame_count() const;
    double time() const;
    double real_time() const;
    float time_scale() const;
    void set_time_scale(float scale);

    // Input.
    engine::Input& input() const;
    std::string press(std::string_view path);
    std::string check_pressable(std::string_view path) const;

    engine::AudioListenerState& audio_listener() const;
    platform::Services& services() const;
    engine::EventLog& events() const;

    void set_physics(std::unique_ptr<engine::PhysicsWorld> physics);
    engine::PhysicsWorld* physics() const;

    void application_pause(bool paused);
    bool application_paused() const;

  private:
    engine::Engine* engine_;
};

namespace detail {
/// Holds the engine an OwnedEngine's handle points to (a base, so it is made first).
struct EngineOwner {
    explicit EngineOwner(platform::Services& services);
    ~EngineOwner();
    std::unique_ptr<engine::Engine> owned;
};
}  // namespace detail

/// An engine of its own over `services` (a test or a table case that starts afresh), used
/// through its handle; it becomes the current engine as any engine does.
class OwnedEngine : private detail::EngineOwner, public EngineHandle {
  public:
    explicit OwnedEngine(platform::Services& services)
        : detail::EngineOwner(services), EngineHandle(*owned) {}
    OwnedEngine(const OwnedEngine&) = delete;
    OwnedEngine& operator=(const OwnedEngine&) = delete;
};

}  // namespace testkit
