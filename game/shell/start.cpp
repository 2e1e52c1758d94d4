/*
 * Throws when no template is set; otherwise spawns one copy.
 */
#include "game/shell/start.h"

#include <stdexcept>

void start::before_first_frame() {
    if (!instiate) throw std::logic_error("start.instiate is not set");
    instantiate(instiate, object().position(), object().euler_angles());
}
