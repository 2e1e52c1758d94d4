#pragma once
// The engine's frame. Every frame, in this order:
//   1. input for the frame (key edges, queued button presses);
//   2. physics steps of 0.02 s game time while the accumulated game time
//      allows (none at time scale 0), each followed by its contact events;
//   3. before_first_frame of every active, enabled component not started yet;
//   4. every_frame of every active, enabled, started component;
//   5. due delayed calls (game time);
//   6. resumed routines (next frame, game- and real-time waits, predicates,
//      completed web requests);
//   7. the interface pass (on_gui);
//   8. render (front end hook);
//   9. end-of-frame routines;
//  10. queued scene loads, unloads and destroys.
// An exception thrown by any step ends that step only: it is caught at the
// call site and written as one debug-log line naming the step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event_log.h"
#include "platform/engine/input.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/services.h"

namespace engine {

class Button;

/// The audio listener's global state.
struct AudioListenerState {
    bool paused = false;
    float volume = 1.0f;
};

class Engine {
  public:
    static constexpr float kFixedStep = 0.02f;
    /// At most this much game time is simulated by one frame's physics.
    static constexpr float kMaxPhysicsTimePerFrame = 1.0f / 3.0f;

    /// The engine becomes the current one until it is destroyed.
    explicit Engine(platform::Services& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run (class-wide code reaches services through it).
    static Engine* current() { return current_; }

    // Scenes.
    void register_scene(int build_index, std::string name, SceneBuilder builder);
    /// Queued: replaces every loaded scene at the end of the frame.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    /// Queued: adds the scene on top at the end of the frame.
    void load_scene_additive(std::string_view name);
    void load_scene_additive(int build_index);
    /// Queued: removes one additively loaded scene at the end of the frame.
    void unload_scene(std::string_view name);
    void unload_scene(int build_index);
    /// The scene loaded last without additive, or nullptr before the first load.
    Scene* active_scene() const;
    std::vector<Scene*> loaded_scenes() const;
    /// The objects that survive scene loads, as a scene of their own (drawn last).
    const Scene& keep_alive_scene() const { return *keep_alive_; }
    /// Marks a root object to survive scene loads.
    void keep_alive(GameObject& object);
    /// Loads `build_index` at once (outside any frame); for starting a run.
    void start(int build_index);

    // Objects.
    /// A new root object in the active scene, live at once.
    GameObject& create_object(std::string name);
    /// Copies a template at a pose, under `parent` or as a root of the active scene.
    GameObject& instantiate(const Template& tmpl, Vec3 position, Vec3 euler,
                            GameObject* parent = nullptr, std::string name = "");
    /// Queued: the object and its children go at the end of the frame.
    void destroy(GameObject& object);
    /// By path ("Main_Menu/MenuPanel/Play"), across every loaded scene and the
    /// keep-alive objects; hidden objects are found too.
    GameObject* find(std::string_view path) const;
    /// Active objects carrying `tag`, in scene order.
    std::vector<GameObject*> find_with_tag(std::string_view tag) const;

    // Frame and time.
    void frame(double real_dt);
    long frame_count() const { return frame_; }
    double time() const { return time_; }
    double real_time() const { return real_time_; }
    /// The game delta of the frame, or the fixed step inside a physics step.
    float delta_time() const { return in_physics_ ? kFixedStep : delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale);
    bool in_physics_step() const { return in_physics_; }

    // Input.
    Input& input() { return input_; }
    /// Queues a button press for the next frame's input step. Returns "" or
    /// why the button cannot be pressed now (no such object, hidden, not interactable).
    std::string press(std::string_view path);
    /// Why the button at `path` cannot be pressed, or "".
    std::string check_pressable(std::string_view path) const;

    AudioListenerState& audio_listener() { return listener_; }
    platform::Services& services() { return services_; }
    EventLog& events() { return events_; }
    const EventLog& events() const { return events_; }

    void set_physics(std::unique_ptr<PhysicsWorld> physics);
    PhysicsWorld* physics() const { return physics_.get(); }
    void set_render_hook(std::function<void()> hook) { render_hook_ = std::move(hook); }

    /// Runs `fn` as the step `step` of `who`; an exception becomes one log line.
    void guarded(const char* step, const Component* who, const std::function<void()>& fn);

    /// Writes one line of the debug log.
    void log(std::string text);

    // Internal: components, delayed calls and routines.
    void register_component(Component* c) { components_.push_back(c); }
    void schedule(Component* owner, std::string key, std::function<void()> fn, float delay,
                  float period);
    void cancel(Component* owner, const std::string* key);
    bool has_pending(const Component* owner, const std::string& key) const;
    RoutineHandle start_routine(Component* owner, Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_routines(const Component* owner);
    void stop_routines_of_object(const GameObject* object);
    /// Starts a child routine for the routine running now; false if it already finished.
    bool start_child_routine(Routine child, std::shared_ptr<bool> done);
    void track_request(std::shared_ptr<platform::WebRequest> request);

  private:
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    struct SceneOp {
        enum Kind { Load, Additive, Unload } kind;
        const SceneEntry* entry;
    };
    struct DelayedCall {
        Component* owner;
        std::string key;
        double due;
        float period;
        std::function<void()> fn;
        std::uint64_t seq;
        bool dead = false;
    };
    struct RoutineSlot {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        std::shared_ptr<bool> done;
        bool dead = false;
    };

    const SceneEntry* entry_by_name(std::string_view name) const;
    const SceneEntry* entry_by_index(int index) const;
    void queue_scene_op(SceneOp::Kind kind, const SceneEntry* entry, std::string_view asked);
    void apply_scene_ops();
    void build_scene(const SceneEntry& entry, bool additive);
    void tear_down(Scene& scene);
    void destroy_now(GameObject& object);
    void sweep_destroyed();
    void run_presses();
    void run_physics();
    void run_starts();
    void run_updates();
    void run_delayed_calls();
    void run_routines(bool end_of_frame);
    void resume(RoutineSlot& slot);
    void sweep_routines();
    void run_gui();
    void poll_requests();
    bool ready(const WaitState& w) const;

    static inline Engine* current_ = nullptr;

    platform::Services& services_;
    EventLog events_;
    Input input_;
    AudioListenerState listener_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::function<void()> render_hook_;

    std::vector<SceneEntry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] the active scene, then additive ones
    std::unique_ptr<Scene> keep_alive_;
    std::vector<SceneOp> scene_ops_;
    std::vector<GameObject*> destroy_queue_;

    std::vector<Component*> components_;
    bool components_dirty_ = false;
    std::vector<DelayedCall> calls_;
    std::uint64_t call_seq_ = 0;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::uint64_t routine_seq_ = 0;
    RoutineSlot* running_ = nullptr;
    std::vector<std::shared_ptr<platform::WebRequest>> requests_;
    std::vector<std::string> presses_;

    long frame_ = 0;
    double time_ = 0;
    double real_time_ = 0;
    float delta_ = 0;
    float unscaled_delta_ = 0;
    float time_scale_ = 1.0f;
    double physics_accumulator_ = 0;
    bool in_physics_ = false;
};

}  // namespace engine
