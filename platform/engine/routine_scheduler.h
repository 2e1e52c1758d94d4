#pragma once
// The running timed routines. A routine is resumed from the frame's routine steps only, never
// from inside another routine's wait; one that is stopped is only marked, and its coroutine
// frame is destroyed by the next sweep, when no routine is running, so a routine can stop
// itself or its siblings.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/routine.h"

namespace engine {

class Component;
class Engine;
class GameObject;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler() { destroy_all(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes over `routine` for `owner` and runs it at once up to its first wait. The caller
    /// has checked that the owner may start one.
    RoutineHandle start(Component* owner, Routine routine);
    /// Starts a child routine under the owner of the routine running now; `done` is set when
    /// it ends. False when no routine runs or the child finished at once.
    bool start_child(Routine child, std::shared_ptr<bool> done);
    void stop(RoutineHandle handle);
    void stop_owned_by(const Component* owner);
    void stop_on_object(const GameObject* object);

    /// Resumes the routines whose wait is over: the end-of-frame ones, or all the others.
    void run(bool end_of_frame);
    /// Destroys the frames of stopped and finished routines (not while one is running).
    void sweep();
    /// Destroys every coroutine frame still held; for tearing the engine down.
    void destroy_all();

  private:
    struct Slot {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        std::shared_ptr<bool> done;
        bool dead = false;
    };

    void resume(Slot& slot);
    bool ready(const WaitState& wait) const;
    void end(Slot& slot);

    Engine& engine_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::uint64_t seq_ = 0;
    Slot* running_ = nullptr;
    bool any_dead_ = false;  // a slot to sweep
};

}  // namespace engine
