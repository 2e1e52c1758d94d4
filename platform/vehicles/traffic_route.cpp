/*
 * Turns a closed loop of waypoints into AI-driven cars. Evenly spaced placement and placement on a
 * single waypoint each work out a position, a facing and the next waypoint from a looping Route,
 * then hand them to one shared builder. That builder takes the remaining settings from the
 * struct's fields, so these must be set before spawning. The static shorthands fill in a default
 * route and forward to the member versions.
 */
#include "platform/vehicles/traffic_route.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/route.h"

namespace vehicles {

engine::GameObject& TrafficRoute::make_car(engine::Engine& engine, const std::string& name,
                                           engine::Vec3 position, engine::Vec3 facing,
                                           size_t next_index, int index,
                                           engine::GameObject* parent) const {
    auto build = [&](engine::GameObject& car) {
        car.set_tag(tag);
        auto& body = car.add_component<physics::RigidBody>();
        body.set_mass(car_mass);
        car.add_component<physics::BoxCollider>(car_size);
        auto& drive = car.add_component<DriveController>();
        drive.ai_controlled = true;
        drive.wheelbase = wheelbase;
        // Leaves headroom above cruising speed without lowering a higher limit the controller
        // already has: a target of 7 needs at least 8.75.
        drive.max_speed = std::max(drive.max_speed, target_speed * 1.25f);
        auto& ai = car.add_component<AIDriver>();
        ai.loop = true;
        ai.target_speed = target_speed;
        // The same tag the car itself carries, so cars built from this route look for one another.
        ai.traffic_tag = tag;
        ai.set_waypoints(waypoints);
        ai.set_current_index(next_index);
        // Runs last, so the callback finds every component above in place and may change its
        // settings.
        if (decorate) decorate(car, index);
    };
    // Built detached and woken whole, so the body starts at this pose with every part in place.
    return engine.instantiate(build, position, {0, engine::yaw_of(facing), 0}, parent, name);
}

std::vector<engine::GameObject*> TrafficRoute::spawn(engine::Engine& engine,
                                                     engine::GameObject* parent) const {
    std::vector<engine::GameObject*> cars;
    Route route(waypoints, true);
    // Must come before the division: it rules out a zero count, and a route of no length would
    // stack every car on one point.
    if (route.segment_count() == 0 || count < 1 || route.length() <= 0) return cars;
    // Divides by count, not count - 1, because the loop closes: 4 cars on 100 units stand at 0,
    // 25, 50 and 75.
    const float spacing = route.length() / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        Route::Sample at = route.at(spacing * static_cast<float>(i));
        // Only the name is offset by first_number; `decorate` gets the plain i. With first_number
        // 10, the third car's name ends in 12 and its index is 2.
        cars.push_back(&make_car(engine, name_prefix + std::to_string(first_number + i), at.position,
                                 route.segment_direction(at.segment), route.next(at.segment), i,
                                 parent));
    }
    return cars;
}

engine::GameObject& TrafficRoute::spawn_at(engine::Engine& engine, const std::string& name,
                                           size_t start_index, engine::GameObject* parent) const {
    Route route(waypoints, true);
    // An index past the end becomes the last waypoint, so 9 of 4 gives 3. The empty test comes
    // first because size() - 1 would wrap round.
    size_t start = waypoints.empty() ? 0 : std::min(start_index, waypoints.size() - 1);
    engine::Vec3 at = waypoints.empty() ? engine::Vec3{} : waypoints[start];
    engine::Vec3 facing =
        route.segment_count() ? route.segment_direction(start) : engine::Vec3{0, 0, 1};
    return make_car(engine, name, at, facing, route.next(start), 0, parent);
}

std::vector<engine::GameObject*> TrafficRoute::spawn(engine::GameObject& parent,
                                                     const std::vector<engine::Vec3>& loop,
                                                     int count, float target_speed) {
    TrafficRoute r;
    r.waypoints = loop;
    r.count = count;
    r.target_speed = target_speed;
    return r.spawn(parent.engine(), &parent);
}

engine::GameObject& TrafficRoute::spawn_one(engine::GameObject& parent, const std::string& name,
                                            const std::vector<engine::Vec3>& loop,
                                            size_t start_index, float target_speed) {
    TrafficRoute r;
    r.waypoints = loop;
    r.target_speed = target_speed;
    // `count` keeps its default here, as placing a single car never reads it.
    return r.spawn_at(parent.engine(), name, start_index, &parent);
}

}  // namespace vehicles
