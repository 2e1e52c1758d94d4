#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/math.h"

namespace vehicles {

/// A polyline through waypoints in the ground plane (y ignored), open or closed into a loop.
/// Distances are arc lengths in units from waypoint 0 along the route.
class Route {
  public:
    Route() = default;
    Route(std::vector<engine::Vec3> points, bool closed);

    const std::vector<engine::Vec3>& points() const { return points_; }
    size_t size() const { return points_.size(); }
    bool closed() const { return closed_; }
    /// Segments: from waypoint i to i + 1 (and from the last back to 0 when closed).
    size_t segment_count() const;
    /// The waypoint after `i`, wrapping on a loop; `i` itself at the end of an open route.
    size_t next(size_t i) const;
    /// Arc length of the whole route (a loop includes its closing segment).
    float length() const { return total_; }
    /// Arc distance of waypoint `i`.
    float distance_of(size_t i) const { return starts_[i]; }
    /// Length of segment `i`.
    float segment_length(size_t i) const { return lengths_[i]; }
    /// Unit direction of segment `i` in the ground plane (0 for a zero-length segment).
    engine::Vec3 segment_direction(size_t i) const;

    struct Sample {
        engine::Vec3 position;
        size_t segment = 0;  // the segment the point lies on
    };
    /// The point `s` units along the route: wraps on a loop, clamps to the ends otherwise.
    Sample at(float s) const;
    /// Appends at(from + d) for d = 0, step, 2 step, ... while d <= reach, as that many calls of
    /// at() would give them, stopping past the end of an open route.
    void sample(float from, float step, float reach, std::vector<engine::Vec3>& out) const;
    /// How sharply the route turns at waypoint `i`, 0 (straight on) to 180 degrees; 0 at the ends
    /// of an open route.
    float turn_angle(size_t i) const;

  private:
    float turn_at(size_t i) const;
    float wrapped(float s) const;
    engine::Vec3 point_on(size_t segment, float s) const;

    std::vector<engine::Vec3> points_;
    bool closed_ = false;
    std::vector<float> starts_;   // arc distance of each waypoint
    std::vector<float> lengths_;  // of each segment
    std::vector<float> ends_;     // arc distance where each segment ends, never decreasing
    std::vector<engine::Vec3> directions_;  // of each segment, as segment_direction gives it
    std::vector<float> turns_;              // at each waypoint, as turn_angle gives it
    float total_ = 0;
};

}  // namespace vehicles
