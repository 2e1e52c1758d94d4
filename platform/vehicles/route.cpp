#include "platform/vehicles/route.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vehicles {
namespace {
engine::Vec3 flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

Route::Route(std::vector<engine::Vec3> points, bool closed)
    : points_(std::move(points)), closed_(closed && points_.size() > 1) {
    starts_.resize(points_.size(), 0.0f);
    size_t segments = segment_count();
    lengths_.resize(segments, 0.0f);
    float s = 0;
    for (size_t i = 0; i < segments; ++i) {
        starts_[i] = s;
        lengths_[i] = flat(points_[next(i)] - points_[i]).length();
        s += lengths_[i];
    }
    if (!closed_ && !points_.empty()) starts_.back() = s;
    total_ = s;
    // Traffic samples its routes many times a step: the walk to a segment, its direction and
    // the turn at each waypoint are worked out once here.
    ends_.resize(segments);
    directions_.resize(segments);
    for (size_t i = 0; i < segments; ++i) {
        ends_[i] = starts_[i] + lengths_[i];
        directions_[i] = lengths_[i] > 0
                             ? flat(points_[next(i)] - points_[i]) * (1.0f / lengths_[i])
                             : engine::Vec3{};
    }
    turns_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) turns_[i] = turn_at(i);
}

size_t Route::segment_count() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

size_t Route::next(size_t i) const {
    if (points_.empty()) return 0;
    if (i + 1 < points_.size()) return i + 1;
    return closed_ ? 0 : i;
}

engine::Vec3 Route::segment_direction(size_t i) const {
    return i < directions_.size() ? directions_[i] : engine::Vec3{};
}

float Route::wrapped(float s) const {
    if (closed_ && total_ > 0) {
        // Traffic asks mostly for points less than a lap on: those are their own remainder (or,
        // within the second lap, the exact difference), and the call is saved.
        if (s >= total_ && s < 2 * total_) {
            s -= total_;
        } else if (!(s >= 0 && s < total_)) {
            s = std::fmod(s, total_);
            if (s < 0) s += total_;
        }
    } else {
        s = std::clamp(s, 0.0f, total_);
    }
    return s;
}

engine::Vec3 Route::point_on(size_t i, float s) const {
    float t = std::clamp(s - starts_[i], 0.0f, lengths_[i]);
    return points_[i] + directions_[i] * t;
}

Route::Sample Route::at(float s) const {
    if (points_.empty()) return {};
    size_t segments = segment_count();
    if (segments == 0) return {points_[0], 0};
    s = wrapped(s);
    // A point on a waypoint belongs to the segment leaving it: the first segment ending past
    // s, or the last one.
    const auto last = ends_.begin() + static_cast<std::ptrdiff_t>(segments - 1);
    const size_t i = static_cast<size_t>(std::upper_bound(ends_.begin(), last, s) - ends_.begin());
    return {point_on(i, s), i};
}

void Route::sample(float from, float step, float reach, std::vector<engine::Vec3>& out) const {
    const size_t segments = segment_count();
    size_t i = 0;
    float prev = std::numeric_limits<float>::infinity();
    for (float d = 0; d <= reach; d += step) {
        float s = from + d;
        if (!closed_ && s > total_) break;
        if (segments == 0) {
            out.push_back(points_.empty() ? engine::Vec3{} : points_[0]);
            continue;
        }
        s = wrapped(s);
        // The segment at() would find: the points come in order along the route, so the walk
        // goes on from the last one's segment (every segment before it ends at or before s)
        // instead of searching from the start; only a new lap starts it again.
        // (The test is the search's own, so a NaN lands on the last segment there as here.)
        if (!(s >= prev)) i = 0;
        while (i + 1 < segments && !(s < ends_[i])) ++i;
        prev = s;
        out.push_back(point_on(i, s));
    }
}

float Route::turn_angle(size_t i) const {
    return i < turns_.size() ? turns_[i] : 0.0f;
}

float Route::turn_at(size_t i) const {
    if (points_.size() < 3 || i >= points_.size()) return 0;
    if (!closed_ && (i == 0 || i + 1 == points_.size())) return 0;
    size_t in = i == 0 ? points_.size() - 1 : i - 1;
    engine::Vec3 a = segment_direction(in);
    engine::Vec3 b = segment_direction(i);
    float dot = std::clamp(a.x * b.x + a.z * b.z, -1.0f, 1.0f);
    return engine::to_degrees(std::acos(dot));
}

}  // namespace vehicles
