/*
 * Keeps started routines in slots and resumes them as their waits end. A new routine runs at once
 * up to its first wait; after that, run checks the live slots in two kinds of pass, one for
 * end-of-frame waits and one for the rest. Stopping or finishing only marks a slot dead and sets
 * its done flag, which a waiting parent reads. Coroutine frames are destroyed later by sweep,
 * which running_ holds back while a routine is executing.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/web_transport.h"

namespace engine {

void RoutineScheduler::destroy_all() {
    sweep();
    for (auto& slot : slots_)
        if (slot->handle) slot->handle.destroy();
    slots_.clear();
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    auto slot = std::make_unique<Slot>();
    slot->id = ++seq_;
    slot->owner = owner;
    slot->handle = routine.release();
    slot->done = std::make_shared<bool>(false);
    Slot* s = slot.get();
    slots_.push_back(std::move(slot));
    resume(*s);
    return {s->id};
}

bool RoutineScheduler::start_child(Routine child, std::shared_ptr<bool> done) {
    if (!running_) return false;
    // Through the owner, so the child is refused exactly where a routine of its own would be.
    RoutineHandle h = running_->owner->start_routine(std::move(child));
    for (auto& s : slots_)
        if (s->id == h.id) {
            // A child that ended during its first step set the flag made in start, not the
            // parent's. Waiting on the parent's flag would then never end.
            if (s->dead) return false;
            s->done = std::move(done);
            return true;
        }
    return false;
}

void RoutineScheduler::end(Slot& slot) {
    // The frame is left alone here because a routine may stop itself, and its frame must outlive
    // the call.
    slot.dead = true;
    any_dead_ = true;
    *slot.done = true;
}

void RoutineScheduler::resume(Slot& slot) {
    if (slot.dead) return;
    // Resumes nest when a running routine starts another, so the outer slot is put back
    // afterwards.
    Slot* outer = running_;
    running_ = &slot;
    slot.handle.resume();
    running_ = outer;
    auto& promise = slot.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            engine_.log("Exception in " + slot.owner->type_name() + " routine of " +
                        slot.owner->object().path() + ": " + e.what());
        } catch (...) {
            engine_.log("Exception in " + slot.owner->type_name() + " routine");
        }
        promise.error = nullptr;
        slot.dead = true;
    }
    if (slot.handle.done()) slot.dead = true;
    if (slot.dead) {
        *slot.done = true;
        any_dead_ = true;
    }
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& s : slots_)
        if (s->id == handle.id && !s->dead) end(*s);
}

void RoutineScheduler::stop_owned_by(const Component* owner) {
    for (auto& s : slots_)
        if (s->owner == owner && !s->dead) end(*s);
}

void RoutineScheduler::stop_on_object(const GameObject* object) {
    for (auto& s : slots_)
        if (!s->dead && &s->owner->object() == object) end(*s);
}

bool RoutineScheduler::ready(const WaitState& w) const {
    switch (w.kind) {
        case WaitState::Kind::Frame:
            return engine_.frame_count() > w.frame;
        case WaitState::Kind::EndOfFrame:
            return true;
        case WaitState::Kind::GameTime:
            // The tolerance absorbs rounding in summed steps: ten steps of 0.1 give
            // 0.9999999999999999, which still ends a wait until 1.0.
            return engine_.time() + 1e-9 >= w.until;
        case WaitState::Kind::RealTime:
            return engine_.real_time() + 1e-9 >= w.until;
        case WaitState::Kind::Predicate:
            return w.predicate && w.predicate();
        case WaitState::Kind::Web:
            return !w.request || w.request->done;
        case WaitState::Kind::Child:
            return !w.child_done || *w.child_done;
    }
    return true;
}

void RoutineScheduler::run(bool end_of_frame) {
    const long frame = engine_.frame_count();
    // Routines started during this pass land beyond n; they have already run their first step and
    // are next looked at in a later pass.
    size_t n = slots_.size();
    for (size_t i = 0; i < n && i < slots_.size(); ++i) {
        // Slots are held by pointer, so this reference survives slots_ growing during a resume.
        Slot& s = *slots_[i];
        if (s.dead) continue;
        auto& w = s.handle.promise().wait;
        bool is_eof = w.kind == WaitState::Kind::EndOfFrame;
        if (is_eof != end_of_frame) continue;
        if (!end_of_frame && w.frame == frame && w.kind != WaitState::Kind::Web &&
            w.kind != WaitState::Kind::Child)
            continue;  // suspended in this very frame: resumes at the earliest next frame
        bool ok = false;
        if (w.kind == WaitState::Kind::Predicate) {
            // Only game code's predicate can throw; the clocks and flags are read directly.
            engine_.guarded("routine wait", s.owner, [&] { ok = ready(w); });
        } else {
            ok = ready(w);
        }
        if (ok) resume(s);
    }
    if (!running_) sweep();
}

void RoutineScheduler::sweep() {
    if (running_ || !any_dead_) return;
    // Cleared before the frames are destroyed, since their locals may stop other routines and set
    // it again.
    any_dead_ = false;
    // The partition need not keep the live slots in order, so no routine may rely on resuming
    // before another.
    auto first_dead =
        std::partition(slots_.begin(), slots_.end(), [](auto& s) { return !s->dead; });
    std::vector<std::unique_ptr<Slot>> dead;
    for (auto it = first_dead; it != slots_.end(); ++it) dead.push_back(std::move(*it));
    slots_.erase(first_dead, slots_.end());
    // Destroyed after leaving the list: a frame's locals may stop or start routines as they go.
    for (auto& s : dead)
        if (s->handle) s->handle.destroy();
}

}  // namespace engine
