#include "platform/vehicles/road_map.h"

#include <cmath>

namespace vehicles {

void RoadMap::add(const Strip& strip) {
    strips_.push_back(strip);
    // The cosine and sine engine::rotate_yaw takes of the same angle, by the same sums.
    const float r = engine::to_radians(-strip.yaw);
    turns_.push_back({std::cos(r), std::sin(r)});
}

bool RoadMap::on_road(engine::Vec3 point) const {
    for (size_t i = 0; i < strips_.size(); ++i) {
        const Strip& s = strips_[i];
        const auto [c, sn] = turns_[i];
        // engine::rotate_yaw(point - s.centre, -s.yaw), with the turn's cosine and sine kept.
        const engine::Vec3 v = point - s.centre;
        const engine::Vec3 local{v.x * c + v.z * sn, v.y, -v.x * sn + v.z * c};
        if (std::fabs(local.x) <= s.width / 2 && std::fabs(local.z) <= s.length / 2) return true;
    }
    return false;
}

}  // namespace vehicles
