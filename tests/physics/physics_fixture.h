#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_2d.h"
#include "tests/support/engine_harness.h"

/// An engine with no outside services, a PhysicsWorld2D installed, and a journal for Recorders.
class PhysicsTest : public testkit::EngineHarness {
  protected:
    PhysicsTest() {
        auto w = std::make_unique<physics::PhysicsWorld2D>();
        world = w.get();
        engine.set_physics(std::move(w));
    }

    /// The contact entries of the journal (lifecycle steps left out).
    std::vector<std::string> contacts() const {
        std::vector<std::string> out;
        for (auto& j : journal)
            if (j.find(".trigger_") != std::string::npos ||
                j.find(".collision_") != std::string::npos)
                out.push_back(j);
        return out;
    }
    bool journaled(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    /// A root object at `pos` (facing `yaw`) tagged `tag`.
    static engine::GameObject& place(engine::Scene& s, const std::string& name,
                                     const std::string& tag, engine::Vec3 pos, float yaw = 0) {
        engine::GameObject& o = s.create(name);
        o.set_tag(tag);
        o.set_position(pos);
        o.set_euler_angles({0, yaw, 0});
        return o;
    }
    /// A dynamic body with a solid box collider.
    static physics::RigidBody& add_box_body(engine::GameObject& o, engine::Vec3 size = {1, 1, 1}) {
        auto& rb = o.add_component<physics::RigidBody>();
        o.add_component<physics::BoxCollider>(size);
        return rb;
    }
    static physics::BoxCollider& add_trigger(engine::GameObject& o, engine::Vec3 size) {
        auto& c = o.add_component<physics::BoxCollider>(size);
        c.set_trigger(true);
        return c;
    }

    physics::PhysicsWorld2D* world = nullptr;
};

inline float planar_distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
