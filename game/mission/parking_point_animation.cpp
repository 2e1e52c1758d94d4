#include "game/mission/parking_point_animation.h"

#include "platform/engine/game_object.h"
#include "platform/vehicles/ping_pong_tween.h"

void ParkingPointAnimation::when_created() {
    // Added while the object is being shown, the tween wakes at once and starts from the height
    // the marker rests at; every later show restarts it through its own lifecycle.
    tween_ = &object().add_component<vehicles::PingPongTween>();
    tween_->axis = vehicles::PingPongTween::Axis::Y;
    tween_->target = kTopHeight;
    tween_->duration = kLegSeconds;
}
