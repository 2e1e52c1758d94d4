#include "platform/vehicles/ai_driver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/coords.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/ground_length.h"
#include "platform/vehicles/traffic_index.h"

namespace vehicles {
namespace {

using engine::Vec3;

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}
float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.z * b.z;
}
float flat_distance(Vec3 a, Vec3 b) {
    return ground_length(a.x - b.x, a.z - b.z);
}
// Distance from p to the segment a-b on the ground.
float segment_distance(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = flat(b - a), ap = flat(p - a);
    const float len2 = dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return flat_distance(p, a + ab * t);
}
constexpr float kSampleStep = 1.0f;

}  // namespace

void AIDriver::set_waypoints(std::vector<Vec3> points) {
    point_objects_.clear();
    points_ = std::move(points);
    route_ = Route(points_, loop);
    set_current_index(0);
    reached_ = 0;
}

void AIDriver::set_waypoint_objects(std::vector<engine::GameObject*> objects) {
    point_objects_ = std::move(objects);
    points_.clear();
    for (engine::GameObject* o : point_objects_) points_.push_back(o ? o->position() : Vec3{});
    route_ = Route(points_, loop);
    set_current_index(0);
    reached_ = 0;
}

void AIDriver::set_current_index(size_t index) {
    index_ = points_.empty() ? 0 : std::min(index, points_.size() - 1);
    finished_ = false;
    held_for_ = 0;
    ignore_for_ = 0;
}

void AIDriver::refresh_waypoints() {
    bool changed = route_.closed() != (loop && points_.size() > 1);
    for (size_t i = 0; i < point_objects_.size(); ++i) {
        engine::GameObject* o = point_objects_[i];
        if (!o || o->is_destroyed()) continue;
        Vec3 p = o->position();
        if (!(p == points_[i])) {
            points_[i] = p;
            changed = true;
        }
    }
    if (changed) route_ = Route(points_, loop);
}

void AIDriver::when_shown() {
    if (world_) return;
    world_ = physics::PhysicsWorld2D::of(engine());
    if (world_) world_->add_listener(*this, kStepOrder);
}

void AIDriver::when_hidden() {
    if (world_) world_->remove_listener(*this);
    world_ = nullptr;
    // Without its driver the car must not keep the last throttle: it rolls to a stop.
    if (auto* drive = drive_.get(object())) drive->set_ai_input(0, 0, 0);
    planned_speed_ = 0;
}

void AIDriver::world_gone() {
    world_ = nullptr;
    if (!is_active_and_enabled()) return;
    world_ = physics::PhysicsWorld2D::installed(engine());
    if (world_) world_->add_listener(*this, kStepOrder);
}

void AIDriver::advance(Vec3 pos) {
    const size_t n = route_.size();
    for (size_t guard = 0; guard < n; ++guard) {
        const bool last = !route_.closed() && index_ + 1 == n;
        if (last && stop_at_end) return;  // the stop on it is the speed plan's business
        Vec3 target = route_.points()[index_];
        bool reached = flat_distance(pos, target) < arrival_radius;
        if (!reached && has_previous())
            reached = dot(pos - target, route_.segment_direction(previous())) > 0;
        if (!reached) return;
        ++reached_;
        if (last) {
            finished_ = true;
            return;
        }
        index_ = route_.next(index_);
    }
}

float AIDriver::traffic_limit(Vec3 pos, Vec3 fwd, float route_s, float dt, float speed) {
    if (!keep_distance) return kNoLimit;
    if (ignore_for_ > 0) {
        ignore_for_ -= dt;
        return kNoLimit;
    }
    const Vec3 right{fwd.z, 0, -fwd.x};
    const float span = std::max(0.1f, follow_distance - min_gap);
    const float reach = follow_distance + lane_half_width;
    // The lane ahead is the route ahead while on it, so a car that has already turned a corner
    // in front is still seen; off the route (heading for the first waypoint) it is straight on.
    const bool on_route = route_s >= 0;
    lane_.clear();
    float limit = kNoLimit;
    // The index is asked a little wider than the reach: the test below, on live positions, is
    // the one that decides, and must see every car it would pass.
    const long step = world_ ? world_->steps() : -1;
    TrafficIndex::near(
        engine(), step, traffic_tag, pos.x, reach + 1.0f, [&](const TrafficIndex::Car& car) {
            engine::GameObject* other = car.object();
            if (other == &object() || other->is_destroyed()) return;
            Vec3 rel = flat(other->position() - pos);
            if (std::abs(rel.x) > reach || std::abs(rel.z) > reach) return;  // the cheap test first
            if (dot(rel, fwd) <= 0) return;                                  // beside or behind
            if (dot(other->forward(), fwd) < -0.3f) return;  // oncoming: not ours to follow
            float ahead = -1;
            if (on_route) {
                if (lane_.empty()) sample_lane(route_s);
                float best = lane_half_width;
                for (size_t k = 0; k < lane_.size(); ++k)
                    if (float off = flat_distance(other->position(), lane_[k]); off < best) {
                        best = off;
                        ahead = static_cast<float>(k) * kSampleStep;
                    }
                if (ahead >= 0) ahead = std::max(ahead, dot(rel, fwd));
            } else if (std::abs(dot(rel, right)) <= lane_half_width) {
                ahead = dot(rel, fwd);
            }
            if (ahead < 0 || ahead > follow_distance) return;
            limit =
                std::min(limit, target_speed * std::clamp((ahead - min_gap) / span, 0.0f, 1.0f));
        });
    if (limit < 0.5f && std::abs(speed) < 0.3f) {
        held_for_ += dt;
        if (held_for_ > patience) {
            held_for_ = 0;
            ignore_for_ = 1.5f;
        }
    } else {
        held_for_ = 0;
    }
    return limit;
}

void AIDriver::carry(float seconds) {
    refresh_waypoints();
    if (route_.segment_count() == 0 || finished_) return;
    engine::GameObject& obj = object();
    const size_t seg = has_previous() ? previous() : 0;
    const float len = route_.segment_length(seg);
    const float t =
        std::clamp(dot(flat(obj.position()) - route_.points()[seg], route_.segment_direction(seg)),
                   0.0f, len);
    float s = route_.distance_of(seg) + t + target_speed * std::max(0.0f, seconds);
    if (!route_.closed()) s = std::min(s, route_.length());
    const Route::Sample at = route_.at(s);
    obj.set_position({at.position.x, obj.position().y, at.position.z});
    obj.set_euler_angles({0, engine::yaw_of(route_.segment_direction(at.segment)), 0});
    index_ = route_.next(at.segment);
}

void AIDriver::sample_lane(float route_s) {
    const float reach = yield_tags.empty() ? follow_distance : std::max(follow_distance, yield_distance);
    route_.sample(route_s, kSampleStep, reach, lane_);
}

// The bus and people on foot: anything of theirs within the lane ahead holds the car, measured
// to the nearest point of the object's length, so a long bus across the junction ahead counts
// although its centre lies outside the lane.
float AIDriver::yield_limit(Vec3 pos, Vec3 fwd, float route_s) {
    if (yield_tags.empty() || !keep_distance) return kNoLimit;
    const Vec3 right{fwd.z, 0, -fwd.x};
    const float span = std::max(0.1f, yield_distance - yield_gap);
    const long step = world_ ? world_->steps() : -1;
    constexpr float kLongest = 8;  // half the longest thing given way to, units
    const float reach = yield_distance + lane_half_width + kLongest;
    // On a straight stretch at least yield_distance long the lane ahead is a line: tested
    // against directly, with no sampling. Round a corner it is sampled.
    bool straight = false;
    Vec3 base, dir;
    if (route_s >= 0 && route_.segment_count() > 0) {
        const Route::Sample here = route_.at(route_s);
        const size_t seg = here.segment;
        const float left = route_.distance_of(seg) + route_.segment_length(seg) - route_s;
        straight = left >= yield_distance;
        base = here.position;
        dir = route_.segment_direction(seg);
    }
    float limit = kNoLimit;
    for (const std::string& tag : yield_tags) {
        TrafficIndex::near(engine(), step, tag, pos.x, reach, [&](const TrafficIndex::Car& car) {
            engine::GameObject* other = car.object();
            if (other == &object() || other->is_destroyed()) return;
            const Vec3 rel = flat(other->position() - pos);
            if (dot(rel, rel) > reach * reach || dot(rel, fwd) < -kLongest) return;
            // Far to the side of a straight lane, whatever its length: the common case, decided
            // before anything is asked of the object.
            if (straight) {
                const Vec3 q = flat(other->position()) - base;
                if (std::abs(q.x * dir.z - q.z * dir.x) > lane_half_width + kLongest) return;
            }
            const float half = std::min(kLongest, car.box_half_length());
            const Vec3 along = flat(other->forward()) * half;
            const Vec3 a = other->position() - along, b = other->position() + along;
            // Its nearest point behind or beside the car: it is following, not in the way
            // (the bus behind a car in a turn lies on the car's route round the corner).
            const Vec3 ab = b - a;
            const float len2 = dot(ab, ab);
            const float t =
                len2 > 1e-6f ? std::clamp(dot(flat(pos - a), ab) / len2, 0.0f, 1.0f) : 0.0f;
            if (dot(flat(a + ab * t - pos), fwd) <= 0) return;
            float ahead = -1;
            if (straight) {
                // Points a unit apart along its length, each against the lane's line.
                const int n = std::max(1, static_cast<int>(std::ceil(2 * half)));
                for (int k = 0; k <= n; ++k) {
                    const Vec3 p = flat(a + ab * (static_cast<float>(k) / static_cast<float>(n)));
                    const float u = dot(p - base, dir);
                    if (u < 0 || u > yield_distance) continue;
                    if (flat_distance(p, base + dir * u) < lane_half_width)
                        ahead = ahead < 0 ? u : std::min(ahead, u);
                }
            } else if (route_s >= 0) {
                if (lane_.empty()) sample_lane(route_s);
                for (size_t k = 0; k < lane_.size() && ahead < 0; ++k)
                    if (segment_distance(lane_[k], a, b) < lane_half_width)
                        ahead = static_cast<float>(k) * kSampleStep;
            } else if (dot(rel, fwd) > 0 && std::abs(dot(rel, right)) <= lane_half_width + half) {
                ahead = dot(rel, fwd) - half;
            }
            if (ahead < 0 || ahead > yield_distance) return;
            limit = std::min(limit,
                             target_speed * std::clamp((ahead - yield_gap) / span, 0.0f, 1.0f));
        });
    }
    return limit;
}

void AIDriver::on_collision_enter(engine::GameObject& other) {
    if (other.tag() != traffic_tag) recoil_left_ = recoil_seconds;
}

void AIDriver::fixed_step(float dt) {
    auto* drive = drive_.get(object());
    if (!drive) return;
    if (recoil_left_ > 0) {
        recoil_left_ -= dt;
        planned_speed_ = 0;
        const float v = drive->speed();
        // Stop first, then back away slowly: the car lets go of what it hit.
        if (v > 0.2f) {
            drive->set_ai_input(0, 0, 1);
        } else {
            drive->set_ai_input(v > -recoil_speed ? -0.5f : 0.0f, 0, 0);
        }
        return;
    }
    refresh_waypoints();
    engine::GameObject& obj = object();
    const Vec3 pos = flat(obj.position());
    const Vec3 fwd = obj.forward();
    const float v = drive->speed();

    if (route_.size() == 0) {
        drive->set_ai_input(0, 0, 0);
        planned_speed_ = 0;
        return;
    }
    if (!finished_) advance(pos);
    if (finished_) {
        drive->set_ai_input(0, 0, stop_at_end ? 1.0f : 0.0f);
        planned_speed_ = 0;
        return;
    }

    const size_t n = route_.size();
    const bool closed = route_.closed();
    const Vec3 target = route_.points()[index_];
    // Never nearer than the car's tightest turning radius: a long vehicle aiming closer than it
    // can turn starts each turn too late and swings wide out of it.
    // A setting of the car, hardly ever changed: its tangent is kept until it is.
    if (std::bit_cast<std::uint32_t>(drive->max_steer_angle) !=
        std::bit_cast<std::uint32_t>(tan_of_)) {
        tan_of_ = drive->max_steer_angle;
        tan_steer_ = std::tan(engine::to_radians(std::clamp(tan_of_, 1.0f, 89.0f)));
    }
    const float tan_steer = tan_steer_;
    const float lookahead =
        std::max({min_lookahead, lookahead_time * std::abs(v), drive->wheelbase / tan_steer});

    // Where the car is on the route: `remaining` is signed, negative once past the target.
    float remaining = flat_distance(pos, target);
    float route_s = -1;  // arc position of the car on the route, -1 while not on it yet
    Vec3 look = target;
    if (has_previous()) {
        size_t seg = previous();
        Vec3 a = route_.points()[seg];
        float len = route_.segment_length(seg);
        float t = dot(pos - a, route_.segment_direction(seg));
        remaining = len - t;
        float s = route_.distance_of(seg) + std::clamp(t, 0.0f, len);
        route_s = s;
        look =
            route_.at(closed ? s + lookahead : std::min(s + lookahead, route_.length())).position;
    }

    // Pure pursuit: the arc from the car through the look-ahead point.
    float steer = 0;
    Vec3 to = look - pos;
    float dist = ground_length(to.x, to.z);
    if (dist > 0.5f) {
        float alpha = physics::yaw_delta(obj.euler_angles().y, engine::yaw_of(to));
        if (std::abs(alpha) >= 90.0f) {
            steer = alpha > 0 ? 1.0f : -1.0f;
        } else {
            float curvature = 2.0f * std::sin(engine::to_radians(alpha)) / dist;
            float wheel = engine::to_degrees(std::atan(curvature * drive->wheelbase));
            steer = drive->max_steer_angle > 0 ? wheel / drive->max_steer_angle : 0.0f;
        }
    }

    // Speed plan: every slower limit within braking reach, approached at comfort_deceleration.
    const float decel = std::max(0.1f, comfort_deceleration);
    auto corner_speed = [&](float angle) {
        return target_speed * std::max(0.0f, 1.0f - turn_slowdown * angle / 180.0f);
    };
    float limit = target_speed;
    if (has_previous()) {
        size_t k = previous();
        if (float angle = route_.turn_angle(k);
            angle > 1.0f && flat_distance(pos, route_.points()[k]) < lookahead)
            limit = std::min(limit, corner_speed(angle));  // still in the turn just taken
    }
    const float horizon = target_speed * target_speed / (2.0f * decel) + lookahead;
    bool stop_now = false;
    float d = remaining;
    size_t k = index_;
    for (size_t guard = 0; guard < n && d < horizon; ++guard) {
        if (!closed && k + 1 == n) {
            if (stop_at_end) {
                limit = std::min(limit, std::sqrt(2.0f * decel * std::max(0.0f, d)));
                stop_now = d < stop_tolerance;
            }
            break;
        }
        if (float angle = route_.turn_angle(k); angle > 1.0f) {
            float vc = corner_speed(angle);
            limit = std::min(limit, std::sqrt(vc * vc + 2.0f * decel * std::max(0.0f, d)));
        }
        d += route_.segment_length(k);
        k = route_.next(k);
    }
    lane_.clear();
    limit = std::min(limit, traffic_limit(pos, fwd, route_s, dt, v));
    limit = std::min(limit, yield_limit(pos, fwd, route_s));
    planned_speed_ = limit;

    float throttle = std::clamp(limit - v, 0.0f, 1.0f);
    float brake = limit - v < -0.2f ? std::clamp((v - limit) * 0.5f, 0.0f, 1.0f) : 0.0f;
    if (stop_now || limit < 0.05f) {
        throttle = 0;
        brake = 1;
    }
    if (stop_now) {
        steer = 0;
        if (std::abs(v) < 0.05f) {
            ++reached_;
            finished_ = true;
        }
    }
    drive->set_ai_input(throttle, steer, brake);
}

}  // namespace vehicles
