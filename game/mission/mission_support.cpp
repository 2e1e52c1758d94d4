/*
 * Turns a float into log text; %.7G needs far fewer than 32 bytes.
 */
#include "game/mission/mission_support.h"

#include <cstdio>

namespace mission {

std::string number_text(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

}  // namespace mission
