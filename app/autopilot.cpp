#include "app/autopilot.h"

namespace app {

void Autopilot::step() {
    if (!enabled_) return;
    (void)engine_;
}

}  // namespace app
