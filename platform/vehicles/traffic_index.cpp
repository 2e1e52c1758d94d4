#include "platform/vehicles/traffic_index.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace vehicles {

namespace {
// A handful of tags at most (the traffic, the bus, people on foot): a list beats a map.
std::vector<TrafficIndex>& indices() {
    static std::vector<TrafficIndex> all;
    return all;
}
}  // namespace

TrafficIndex& TrafficIndex::shared(const std::string& tag) {
    for (TrafficIndex& index : indices())
        if (index.tag_ == tag) return index;
    TrafficIndex& index = indices().emplace_back();
    index.tag_ = tag;
    return index;
}

void TrafficIndex::forget() {
    indices().clear();
}

const TrafficIndex& TrafficIndex::current(engine::Engine& engine, long step,
                                          const std::string& tag) {
    TrafficIndex& index = shared(tag);
    const bool new_frame = index.engine_ != &engine || index.frame_ != engine.frame_count();
    if (new_frame) {
        index.engine_ = &engine;
        index.frame_ = engine.frame_count();
        index.tagged_ = engine.find_with_tag(tag);
        index.step_ = -1;
    }
    if (index.step_ != step) {
        index.step_ = step;
        index.cars_.clear();
        // A car whose x is not a number is never ahead of anyone, and would break the order.
        for (engine::GameObject* o : index.tagged_)
            if (float x = o->position().x; !std::isnan(x)) index.cars_.push_back({x, o});
        std::sort(index.cars_.begin(), index.cars_.end(),
                  [](const Car& a, const Car& b) { return a.x < b.x; });
    }
    return index;
}

std::vector<TrafficIndex::Car>::const_iterator TrafficIndex::lower(float x) const {
    return std::lower_bound(cars_.begin(), cars_.end(), x,
                            [](const Car& c, float v) { return c.x < v; });
}

}  // namespace vehicles
