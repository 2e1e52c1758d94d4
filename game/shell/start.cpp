#include "game/shell/start.h"

#include <stdexcept>

#include "platform/engine/engine.h"

void start::before_first_frame() {
    if (!instiate) throw std::logic_error("start.instiate is not set");
    engine().instantiate(instiate, object().position(), object().euler_angles());
}
