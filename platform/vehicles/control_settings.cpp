/*
 * Holds the run-wide control scheme and registers a reset callback that puts it back to
 * TouchButtons.
 */
#include "platform/vehicles/control_settings.h"

#include "platform/engine/run_state.h"

namespace vehicles {

MobileControl ControlSettings::current_ = MobileControl::TouchButtons;

namespace {
const engine::RunStateReset reset{[] { ControlSettings::set(MobileControl::TouchButtons); }};
}  // namespace

}  // namespace vehicles
