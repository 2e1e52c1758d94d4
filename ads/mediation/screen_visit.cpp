/*
 * Numbers screen visits by comparing the active scene's name with the last.
 */
#include "ads/mediation/screen_visit.h"

#include "platform/engine/runtime.h"

long ScreenVisit::current() {
    std::string name = engine::SceneManager::active_name();
    if (name != screen_) {
        screen_ = std::move(name);
        ++visit_;
    }
    return visit_;
}
