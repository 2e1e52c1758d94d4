#pragma once
// The drivable surface of a town as a set of rectangles of road (a straight stretch, a crossing),
// for the drive controller to tell a wheel on the road from one on the kerb or the grass. A
// component, so the map lives and goes with the scene whose roads it describes.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace vehicles {

class RoadMap : public engine::Component {
  public:
    /// A rectangle of road: centre on the ground plane, yaw of its length in degrees, width
    /// across it and length along it, units.
    struct Strip {
        engine::Vec3 centre;
        float yaw = 0;
        float width = 0, length = 0;
    };

    void add(const Strip& strip);
    const std::vector<Strip>& strips() const { return strips_; }
    /// Whether ground point (x, z) lies on any strip (edges included).
    bool on_road(engine::Vec3 point) const;

  private:
    // The turn into each strip's frame, worked out once: every wheel of every car asks each step.
    struct Turn {
        float c, s;
    };
    std::vector<Strip> strips_;
    std::vector<Turn> turns_;
};

}  // namespace vehicles
