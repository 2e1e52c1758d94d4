#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/engine/routine.h"

namespace platform {
struct Services;
}

namespace engine {

class Engine;
class GameObject;
class Input;
struct Vec3;

/// A template object: fills a fresh root with its tree; each instance is a copy.
using Template = std::function<void(GameObject& root)>;

/// Base of every behaviour attached to a scene object. The engine calls the
/// lifecycle steps; a component overrides the ones it needs. See engine.h for
/// the order within a frame. No member may be called `start`: one of the
/// game's components carries that name.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Once, the first time the object is active.
    virtual void when_created() {}
    /// Each time the component becomes active (object shown, component enabled).
    virtual void when_shown() {}
    /// Once, before the first `every_frame`.
    virtual void before_first_frame() {}
    /// Every frame once started. A component without one costs the frame nothing after its
    /// first: the base class's step tells the engine so (do not call it from an override).
    virtual void every_frame();
    /// On hide, on disable, on destroy and on scene unload (when it was active).
    virtual void when_hidden() {}
    virtual void when_destroyed() {}
    /// The interface pass, once per frame after the routines (same note as every_frame).
    virtual void on_gui();
    /// The app went to the background (true: the window lost focus or was minimised) or came
    /// back (false); between frames, to every active component.
    virtual void on_application_pause(bool /*paused*/) {}

    /// Contact events, delivered after each physics step to both objects.
    virtual void on_trigger_enter(GameObject& /*other*/) {}
    virtual void on_trigger_stay(GameObject& /*other*/) {}
    virtual void on_trigger_exit(GameObject& /*other*/) {}
    virtual void on_collision_enter(GameObject& /*other*/) {}
    virtual void on_collision_exit(GameObject& /*other*/) {}

    /// Readable type name for logs.
    virtual std::string type_name() const;

    GameObject& object() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool is_active_and_enabled() const;
    /// True once the component's object has been destroyed (after `when_destroyed` ran).
    bool is_destroyed() const { return destroyed_; }

    // Delayed calls. Times are seconds of game time (they stand still at time scale 0) and are
    // checked once a frame, in its delayed-call step, so a call runs in the first such step at
    // or after its due time. They belong to the component: they go on while its object is
    // hidden or the component is disabled, and are dropped when it is destroyed.

    /// Calls `method` once, `seconds` from now (a negative delay counts as 0). Asking again
    /// before it ran queues another call; it does not move the first. A call asked for from
    /// inside a delayed call runs in the next frame at the earliest.
    template <class T>
    void invoke(void (T::*method)(), float seconds) {
        schedule(
            key_of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds, -1.0f);
    }
    /// Calls `method` `seconds` from now, then every `period` seconds (at least 1e-4) until
    /// cancelled; a negative `period` makes it a single call. Behind time, it runs once a
    /// frame until it has caught up.
    template <class T>
    void invoke_repeating(void (T::*method)(), float seconds, float period) {
        schedule(
            key_of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds,
            period);
    }
    /// Cancels every pending call of `method` on this component, repeating ones included.
    template <class T>
    void cancel_invoke(void (T::*method)()) {
        cancel(key_of(method));
    }
    /// Whether a call of `method` is pending (a repeating one stays pending until cancelled).
    template <class T>
    bool is_invoking(void (T::*method)()) const {
        return has_pending(key_of(method));
    }
    /// Cancels every pending delayed call of this component.
    void cancel_invoke();

    /// Starts a timed routine owned by this component's object; it runs at once
    /// up to its first wait. Hiding or destroying the object stops it.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

  protected:
    Component() = default;

    // What a behaviour asks of its engine, without the engine's class (engine.h is for the code
    // that runs frames): each goes to this component's engine.

    /// The device, settings, store and network clients of the run.
    platform::Services& services() const;
    /// This frame's input.
    Input& input() const;
    /// Marks a root object to survive scene loads.
    void keep_alive(GameObject& root) const;
    /// Copies a template at a pose, under `parent` or as a root of the active scene.
    GameObject& instantiate(const Template& tmpl, const Vec3& position, const Vec3& euler,
                            GameObject* parent = nullptr, std::string name = "") const;
    /// Runs `fn` as the step `step` of this component; an exception becomes one log line.
    void guarded(const char* step, const std::function<void()>& fn) const;

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;

    static constexpr unsigned char kLacksEveryFrame = 1;
    static constexpr unsigned char kLacksOnGui = 2;

    template <class M>
    static std::string key_of(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }
    void schedule(std::string key, std::function<void()> fn, float delay, float period);
    void cancel(const std::string& key);
    bool has_pending(const std::string& key) const;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // when_created has run
    bool shown_ = false;    // when_shown ran more recently than when_hidden
    bool started_ = false;  // before_first_frame has run
    bool destroyed_ = false;
    unsigned char lacks_ = 0;  // steps found to be the base class's empty ones
    std::uint64_t seq_ = 0;    // place in the attach order
};

}  // namespace engine
