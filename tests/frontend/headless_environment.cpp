// The front end's tests draw and play sound without a display or a sound
// card: SDL's offscreen video and dummy audio, unless the caller chose others.
#include <cstdlib>

namespace {
const bool headless_drivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
