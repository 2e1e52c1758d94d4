#include "game/shell/welcome_reward.h"

void WelcomeReward::before_first_frame() {
    Welcome_ins = this;
}

void WelcomeReward::when_destroyed() {
    if (Welcome_ins == this) Welcome_ins = nullptr;
}
