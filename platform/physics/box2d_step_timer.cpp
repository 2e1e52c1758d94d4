// Box2D 2.4 times each part of every world step for its profile
// (b2World::GetProfile), reading the wall clock (gettimeofday) a dozen times a
// step: about two thirds of what a step of our small worlds costs. We never
// read the profile. The library calls its timer through its procedure linkage
// table, so these definitions, linked into the program, take the place of the
// library's own (ELF symbol interposition) and the profile reads 0 throughout.
// Box2D's own behaviour is untouched: the timer only feeds the profile.
#include <box2d/b2_timer.h>

#include "platform/physics/world_2d.h"

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

namespace physics {

void bind_step_timer() {}

}  // namespace physics
