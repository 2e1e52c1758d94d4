#include "platform/vehicles/road_map.h"

#include <cmath>

namespace vehicles {

bool RoadMap::on_road(engine::Vec3 point) const {
    for (const Strip& s : strips_) {
        engine::Vec3 local = engine::rotate_yaw(point - s.centre, -s.yaw);
        if (std::fabs(local.x) <= s.width / 2 && std::fabs(local.z) <= s.length / 2) return true;
    }
    return false;
}

}  // namespace vehicles
