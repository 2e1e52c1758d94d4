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
//  10. queued scene loads, unloads and destroys; then every web request whose
//      handles are all gone is cancelled.
// An exception thrown by any step ends that step only: it is caught at the
// call site and written as one debug-log line naming the step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/event_log.h"
#include "platform/engine/input.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene.h"

namespace platform {
struct Services;
}

namespace engine {

class Button;

class Engine {
  public:
    /// The physics step, in seconds of game time.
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
    const Scene& keep_alive_scene() const;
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
    /// Queued: the object and its children go at the end of the frame. It is hidden at once;
    /// its components' delayed calls and routines end with it.
    void destroy(GameObject& object);
    /// By path ("Main_Menu/MenuPanel/Play"), across every loaded scene and the
    /// keep-alive objects; hidden objects are found too.
    GameObject* find(std::string_view path) const;
    /// Moves on whenever the tree changes in a way that can change what `find` answers (an
    /// object added, taken away, renamed or queued to go; a scene loaded or unloaded): who keeps
    /// what `find` gave may keep it while this stands still.
    std::uint64_t paths_version() const;
    /// Active objects carrying `tag`, in scene order.
    std::vector<GameObject*> find_with_tag(std::string_view tag) const;
    /// A tag looked up once, for asking every frame without comparing names or copying the
    /// list; it holds for the engine's life.
    class TagKey {
      public:
        explicit operator bool() const { return entry_ != nullptr; }

      private:
        friend class Engine;
        void* entry_ = nullptr;
    };
    TagKey tag_key(std::string_view tag) const;
    /// What `find_with_tag` answers, as a view that holds until an object takes or drops the
    /// tag: copy it before changing tags, activity or the tree while walking it.
    const std::vector<GameObject*>& with_tag(TagKey key) const;
    /// Moves on whenever what `with_tag(key)` answers may have changed; equal stamps (even of
    /// different engines) mean the same list. Read it after `with_tag`.
    std::uint64_t tag_stamp(TagKey key) const;

    // Frame and time.
    /// One frame of `real_dt` real seconds; game time advances by `real_dt` x the time scale.
    void frame(double real_dt);
    /// Real time that passes outside any frame (a full-screen ad in front of
    /// the game): no step runs and game time stands still.
    void pass_real_time(double seconds) { real_time_ += seconds; }
    long frame_count() const { return frame_; }
    /// Unique among the engines of the process, so an engine made where a gone one stood is
    /// told apart from it.
    std::uint64_t serial() const { return serial_; }
    /// Game seconds since the start.
    double time() const { return time_; }
    /// Real seconds since the start (the virtual clock of a headless run).
    double real_time() const { return real_time_; }
    /// The game delta of the frame, or the fixed step inside a physics step.
    float delta_time() const { return in_physics_ ? kFixedStep : delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    float time_scale() const { return time_scale_; }
    /// Sets the factor from real to game time; below 0 counts as 0 (game time stands still).
    /// A change is written to the event log as "time_scale" with its value; setting the value
    /// it already has writes nothing.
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
    PhysicsWorld* physics() const;
    void set_render_hook(std::function<void()> hook);

    /// Tells every active component that the app went to the background or came back; the host
    /// calls it between frames. A call that does not change the state tells nobody.
    void application_pause(bool paused);
    bool application_paused() const { return application_paused_; }

    /// Runs `fn` as the step `step` of `who`; an exception becomes one log line.
    void guarded(const char* step, const Component* who, const std::function<void()>& fn);

    /// Writes one line of the debug log.
    void log(std::string text);

    /// The engine's own bookkeeping (object and scene lists, delayed calls, routines, web
    /// requests). Defined in engine_internals.h, which only the engine's own files include.
    struct Internals;
    Internals& internals() { return *internals_; }

  private:
    struct SceneEntry;
    enum class SceneOpKind { Load, Additive, Unload };

    const SceneEntry* entry_by_name(std::string_view name) const;
    const SceneEntry* entry_by_index(int index) const;
    void queue_scene_op(SceneOpKind kind, const SceneEntry* entry, std::string_view asked);
    void apply_scene_ops();
    void build_scene(const SceneEntry& entry, bool additive);
    void tear_down(Scene& scene);
    void destroy_now(GameObject& object);
    void finish_destroys();
    void sweep_destroyed();
    void run_presses();
    void run_physics();
    void run_starts();
    void run_updates();
    void run_gui();

    static inline Engine* current_ = nullptr;

    platform::Services& services_;
    EventLog events_;
    Input input_;
    AudioListenerState listener_;
    std::unique_ptr<Internals> internals_;

    const std::uint64_t serial_;
    long frame_ = 0;
    double time_ = 0;
    double real_time_ = 0;
    float delta_ = 0;
    float unscaled_delta_ = 0;
    float time_scale_ = 1.0f;
    bool in_physics_ = false;
    bool application_paused_ = false;
};

}  // namespace engine
