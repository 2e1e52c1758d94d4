/*
 * Suspends a routine by writing into its promise what it waits for. Timed awaitables turn a
 * duration into the clock value to reach, and awaiting a child starts that child before the
 * parent's own wait is set. RoutineScheduler later reads this state to decide when to resume.
 */
#include "platform/engine/routine.h"

#include "platform/engine/engine_internals.h"
#include "platform/web_transport.h"

namespace engine {

namespace detail {
void suspend_on(Routine::Handle h, WaitState state) {
    Engine* e = Engine::current();
    // The stamp lets the scheduler hold frame, time and predicate waits until a later frame.
    state.frame = e ? e->frame_count() : 0;
    h.promise().wait = std::move(state);
}
}  // namespace detail

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::suspend_on(h, {.kind = WaitState::Kind::Frame});
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    detail::suspend_on(h, {.kind = WaitState::Kind::EndOfFrame});
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Engine* e = Engine::current();
    // At game time 10, a wait of 2.5 seconds gives until = 12.5.
    detail::suspend_on(h,
                       {.kind = WaitState::Kind::GameTime, .until = (e ? e->time() : 0) + seconds});
}

void WaitForRealSeconds::await_suspend(Routine::Handle h) const {
    Engine* e = Engine::current();
    detail::suspend_on(
        h, {.kind = WaitState::Kind::RealTime, .until = (e ? e->real_time() : 0) + seconds});
}

bool WaitForRequest::await_ready() const noexcept {
    return !request || request->done;
}

void WaitForRequest::await_suspend(Routine::Handle h) const {
    detail::suspend_on(h, {.kind = WaitState::Kind::Web, .request = request});
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Engine* e = Engine::current();
    if (!e || !child) return false;
    done = std::make_shared<bool>(false);
    // False lets the parent run straight on, as the child was refused or has already ended.
    if (!e->internals().routines.start_child(std::move(child), done)) return false;
    detail::suspend_on(parent, {.kind = WaitState::Kind::Child, .child_done = done});
    return true;
}

}  // namespace engine
