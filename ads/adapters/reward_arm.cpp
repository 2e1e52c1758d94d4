/*
 * Pays a reward at most once per arming, across all copies of the arm.
 */
#include "ads/adapters/reward_arm.h"

#include <string>

#include "ads/mediation/ads_main_manager_controller.h"
#include "platform/engine/runtime.h"

namespace adapters {

bool RewardArm::pay(std::string_view line_first) const {
    // Disarming precedes the payout, so a repeat arriving meanwhile pays nothing.
    if (!*armed_) return false;
    *armed_ = false;
    if (!line_first.empty()) engine::Debug::Log(std::string(line_first));
    if (AdsMainManagerController::instance) AdsMainManagerController::instance->give_Reward();
    return true;
}

}  // namespace adapters
