// The Engine's frame, in the order engine.h lists, and the clocks it advances.
#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/engine_internals.h"

namespace engine {

namespace {
// The component steps run for hundreds of components a frame: the call goes straight to the
// component, and only an exception takes the general path, which writes the log line.
template <class Step>
void guarded_step(Engine& engine, const char* step, Component* c, Step&& fn) {
    try {
        fn();
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        engine.guarded(step, c, [&] { std::rethrow_exception(error); });
    }
}
}  // namespace

void Engine::frame(double real_dt) {
    ++frame_;
    unscaled_delta_ = static_cast<float>(real_dt);
    delta_ = static_cast<float>(real_dt * time_scale_);
    real_time_ += real_dt;
    time_ += delta_;

    Internals& in = *internals_;
    input_.begin_frame();
    run_presses();
    run_physics();
    run_starts();
    run_updates();
    in.calls.run_due(time_, [this](Component& owner, const std::function<void()>& call) {
        guarded("delayed call", &owner, call);
    });
    in.requests.poll();
    in.routines.run(false);
    run_gui();
    if (in.render_hook) guarded("render", nullptr, in.render_hook);
    in.routines.run(true);

    // Destroys first, so a scene load sees a settled world.
    finish_destroys();
    if (!in.scene_ops.empty()) apply_scene_ops();
    sweep_destroyed();
    in.routines.sweep();
    in.requests.cancel_abandoned();
}

void Engine::set_time_scale(float scale) {
    if (scale < 0) scale = 0;
    if (scale == time_scale_) return;
    time_scale_ = scale;
    events_.emit("time_scale", {{"value", scale}});
}

void Engine::run_physics() {
    Internals& in = *internals_;
    if (!in.physics) return;
    in.physics_accumulator += std::min(delta_, kMaxPhysicsTimePerFrame);
    // A hair of slack keeps exact multiples of the step from losing one to rounding.
    while (in.physics_accumulator + 1e-7 >= kFixedStep) {
        in.physics_accumulator -= kFixedStep;
        in_physics_ = true;
        guarded("physics step", nullptr, [&] { in.physics->step(kFixedStep); });
        guarded("contact events", nullptr, [&] { in.physics->deliver_contacts(); });
        in_physics_ = false;
    }
}

void Engine::run_starts() {
    internals_->components.each_start([this](Component* c) {
        if (c->started_ || !(c->enabled_ && !c->destroyed_ && c->object_->active_)) return false;
        c->started_ = true;
        guarded_step(*this, "before_first_frame", c, [c] { c->before_first_frame(); });
        return true;
    });
}

void Engine::run_updates() {
    ComponentRegistry& registry = internals_->components;
    registry.each_update([&](Component* c) {
        if (!c->started_ || !(c->enabled_ && !c->destroyed_ && c->object_->active_)) return;
        guarded_step(*this, "every_frame", c, [c] { c->every_frame(); });
        if (c->lacks_ & Component::kLacksEveryFrame) registry.lacks_update(c);
    });
}

void Engine::run_gui() {
    ComponentRegistry& registry = internals_->components;
    registry.each_gui([&](Component* c) {
        if (!(c->enabled_ && !c->destroyed_ && c->object_->active_)) return;
        guarded_step(*this, "on_gui", c, [c] { c->on_gui(); });
        if (c->lacks_ & Component::kLacksOnGui) registry.lacks_gui(c);
    });
}

}  // namespace engine
