#pragma once
// What the engine keeps behind its public face. Included by the engine's own files only
// (the Engine's parts, components, scene objects, routines and the runtime facade).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/delayed_call_queue.h"
#include "platform/engine/engine.h"
#include "platform/engine/path_cache.h"
#include "platform/engine/request_tracker.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/tag_index.h"

namespace engine {

struct Engine::SceneEntry {
    int index;
    std::string name;
    SceneBuilder builder;
};

struct Engine::Internals {
    explicit Internals(Engine& engine) : routines(engine), requests(engine) {}

    struct SceneOp {
        SceneOpKind kind;
        const SceneEntry* entry;
    };

    // Declared first, so it outlives every object that could still report to it.
    TagIndex tags;

    // Scenes.
    std::vector<SceneEntry> registry;
    std::vector<std::unique_ptr<Scene>> scenes;  // [0] the active scene, then additive ones
    std::unique_ptr<Scene> keep_alive;
    std::vector<SceneOp> scene_ops;
    PathCache paths;

    // Objects: the components the frame's steps visit, swept of destroyed ones at the end of a
    // frame.
    ComponentRegistry components;
    bool components_dirty = false;
    std::vector<GameObject*> destroy_queue;

    std::vector<std::string> presses;

    std::unique_ptr<PhysicsWorld> physics;
    double physics_accumulator = 0;
    std::function<void()> render_hook;

    DelayedCallQueue calls;
    RoutineScheduler routines;
    RequestTracker requests;
};

}  // namespace engine
