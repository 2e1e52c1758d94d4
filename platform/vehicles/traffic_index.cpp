#include "platform/vehicles/traffic_index.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace vehicles {

namespace {
// A handful of tags at most (the traffic, the bus, people on foot): a list beats a map.
std::vector<TrafficIndex>& indices() {
    static std::vector<TrafficIndex> all;
    return all;
}
}  // namespace

// Its size is read each time: a collider may be resized.
float TrafficIndex::Car::box_half_length() const {
    const auto* box = object_->get_component<physics::BoxCollider>();
    return box ? box->size().z / 2 : 0.0f;
}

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
    if (index.engine_ != &engine || index.frame_ != engine.frame_count()) {
        // The tag is looked up once per engine, and the list is copied only when its stamp
        // says it may have changed: a frame then costs no name compares and no allocation.
        const bool same_engine = index.engine_ == &engine && index.serial_ == engine.serial();
        if (!same_engine) index.key_ = engine.tag_key(tag);
        const std::vector<engine::GameObject*>& tagged = engine.with_tag(index.key_);
        const std::uint64_t stamp = engine.tag_stamp(index.key_);
        const bool same = same_engine && (stamp == index.stamp_ || tagged == index.tagged_);
        index.order_kept_ = index.order_kept_ && same;
        if (!same) index.tagged_ = tagged;
        index.stamp_ = stamp;
        index.engine_ = &engine;
        index.serial_ = engine.serial();
        index.frame_ = engine.frame_count();
        index.step_ = -1;
    }
    if (index.step_ != step) {
        index.step_ = step;
        index.sort_step(index.order_kept_);
        index.order_kept_ = true;
    }
    return index;
}

void TrafficIndex::sort_step(bool same_cars) {
    // A car whose x is not a number is never ahead of anyone, and would break the order: those
    // go last, where no search reaches.
    auto before = [](const Car& a, const Car& b) {
        const bool an = std::isnan(a.x_), bn = std::isnan(b.x_);
        return an != bn ? bn : a.x_ < b.x_;
    };
    if (!same_cars) {
        cars_.clear();
        for (engine::GameObject* o : tagged_) cars_.push_back(Car(o->position().x, o));
        std::sort(cars_.begin(), cars_.end(), before);
    } else {
        for (Car& c : cars_) {
            c.x_ = c.object_->position().x;
        }
        // Insertion: a car moves past only the few it overtook along x since the last step.
        for (size_t i = 1; i < cars_.size(); ++i) {
            Car moving = cars_[i];
            size_t j = i;
            for (; j > 0 && before(moving, cars_[j - 1]); --j) cars_[j] = cars_[j - 1];
            cars_[j] = moving;
        }
    }
}

std::vector<TrafficIndex::Car>::const_iterator TrafficIndex::lower(float x) const {
    return std::lower_bound(cars_.begin(), cars_.end(), x,
                            [](const Car& c, float v) { return c.x_ < v; });
}

}  // namespace vehicles
