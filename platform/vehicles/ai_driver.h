#pragma once
// Drives the DriveController of its object along a route of waypoints.
//
// Every physics step (fixed-step listener, order 0, before the drive controllers):
// - the target waypoint advances once the car is within arrival_radius of it or has passed the
//   line through it across its segment, so a car pushed wide never circles back for a waypoint;
// - steering is pure pursuit: a look-ahead point is taken on the route (not at the waypoint), the
//   yaw difference to it gives the arc through it, and the wheel angle of that arc for the car's
//   wheelbase is asked for. Following the route rather than heading for each waypoint is what
//   keeps a long bus inside the road through a right-angle turn;
// - speed: target_speed on straights, lower towards and through sharp turns, lower behind
//   another traffic car in the lane ahead, and down to 0 at the end of an open route with
//   stop_at_end. Each limit is approached at comfort_deceleration, so the car brakes in time
//   instead of late and hard. "The lane ahead" is the route ahead (sampled each unit up to
//   follow_distance), so a car that has just turned a corner in front still counts, and so does
//   a car crossing the junction in front: it gives way to what is already in its path. Objects
//   tagged with one of yield_tags (the bus, people on a crossing) in the lane ahead hold it
//   too, whichever way they face, measured to the nearest point of their length;
// - a car held up by traffic for longer than `patience` ignores the traffic ahead for a moment,
//   which breaks the rare standoff of two cars each seeing the other in front.
// - a car that runs into something solid other than traffic (the player's bus) backs off for
//   recoil_seconds instead of pushing on against it.
// Disabling or hiding the driver zeroes the car's AI input: it rolls to a stop.
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_ref.h"
#include "platform/engine/math.h"
#include "platform/physics/world_2d.h"
#include "platform/vehicles/route.h"

namespace engine {
class GameObject;
}

namespace vehicles {

class DriveController;

class AIDriver : public engine::Component, public physics::FixedStepListener {
  public:
    /// Go round the route forever (the last waypoint leads back to the first).
    bool loop = true;
    /// Cruising speed, units/s.
    float target_speed = 8.0f;
    /// A waypoint counts as reached within this distance, units.
    float arrival_radius = 3.0f;
    /// At the end of an open route, brake to a stop on the last waypoint; otherwise coast on.
    bool stop_at_end = false;
    /// Share of target_speed given up for a 180-degree turn; proportionally less for milder ones.
    float turn_slowdown = 0.5f;
    /// Planned deceleration towards a slower limit ahead, units/s^2.
    float comfort_deceleration = 3.0f;
    /// The look-ahead point is this far along the route, units, or this many seconds of travel
    /// ahead, or the car's smallest turning radius, whichever is furthest.
    float min_lookahead = 5.0f;
    float lookahead_time = 0.6f;
    /// At the last waypoint with stop_at_end, closer than this (units) means "stop now".
    float stop_tolerance = 0.2f;

    /// Slow down for objects tagged traffic_tag ahead in the same lane.
    bool keep_distance = true;
    std::string traffic_tag = "TrafficCar";
    /// Cars further ahead than this (units, centre to centre) are ignored.
    float follow_distance = 12.0f;
    /// Centre-to-centre distance at which the car stands still behind another, units.
    float min_gap = 6.0f;
    /// Half the width of the lane looked along (the route ahead), units.
    float lane_half_width = 2.0f;
    /// Seconds of standing still behind traffic before it is ignored for a moment.
    float patience = 4.0f;
    /// Also give way to objects with these tags in the lane ahead, standing `yield_gap` back
    /// from where the lane meets them (before the junction the bus turns across, clear of its
    /// swing). Patience never runs out with them: the car waits for as long as they are there.
    std::vector<std::string> yield_tags;
    float yield_gap = 9.0f;
    /// How far along the lane ahead such objects are looked for, units.
    float yield_distance = 24.0f;
    /// Seconds of braking and backing away after running into a solid that is not traffic.
    float recoil_seconds = 1.2f;
    /// Backing-away speed while recoiling, units/s.
    float recoil_speed = 1.5f;

    /// Waypoints as world positions (y ignored). Restarts the route at waypoint 0.
    void set_waypoints(std::vector<engine::Vec3> points);
    /// Waypoints as scene objects, read again each step (they may move). The objects must outlive
    /// the driver or be replaced before they go. Restarts the route at waypoint 0.
    void set_waypoint_objects(std::vector<engine::GameObject*> objects);
    const std::vector<engine::Vec3>& waypoints() const { return points_; }
    /// Drive towards waypoint `index` next (e.g. a staggered start on a loop); clears finished().
    void set_current_index(size_t index);
    /// The waypoint being driven towards.
    size_t current_index() const { return index_; }
    /// An open route has been completed: the last waypoint was reached (with stop_at_end: the
    /// car has stopped on it).
    bool finished() const { return finished_; }
    /// Waypoints reached since the route was set, counting every lap.
    long waypoints_reached() const { return reached_; }
    /// The speed limit used in the last step, units/s.
    float planned_speed() const { return planned_speed_; }

    /// Whether the car is backing away from something it ran into.
    bool recoiling() const { return recoil_left_ > 0; }

    /// Carries the car `seconds` of cruising along its route at once, placed on its lane and
    /// facing along it, without driving it (no steering, no traffic, no physics): for a car
    /// far from anyone's eyes. Nothing happens on an empty or finished route.
    void carry(float seconds);

    void fixed_step(float dt) override;
    void on_collision_enter(engine::GameObject& other) override;
    void world_gone() override;
    void when_shown() override;
    void when_hidden() override;

    static constexpr int kStepOrder = 0;

  private:
    void refresh_waypoints();
    bool has_previous() const {
        return route_.segment_count() > 0 && (route_.closed() || index_ > 0);
    }
    size_t previous() const { return index_ == 0 ? route_.size() - 1 : index_ - 1; }
    void advance(engine::Vec3 pos);
    float traffic_limit(engine::Vec3 pos, engine::Vec3 fwd, float route_s, float dt, float speed);
    float yield_limit(engine::Vec3 pos, engine::Vec3 fwd, float route_s);
    void sample_lane(float route_s);

    physics::PhysicsWorld2D* world_ = nullptr;
    std::vector<engine::Vec3> points_;
    std::vector<engine::GameObject*> point_objects_;
    Route route_;
    size_t index_ = 0;
    bool finished_ = false;
    long reached_ = 0;
    float planned_speed_ = 0;
    float held_for_ = 0;              // seconds standing behind traffic
    float ignore_for_ = 0;            // seconds left of ignoring traffic
    float recoil_left_ = 0;           // seconds left of backing away
    std::vector<engine::Vec3> lane_;  // route points ahead, sampled when another car is near
    engine::ComponentRef<DriveController> drive_;
    // The tangent of the steering lock tan_of_ (none yet).
    float tan_of_ = std::numeric_limits<float>::quiet_NaN(), tan_steer_ = 0;
};

}  // namespace vehicles
