#pragma once
// The one reward of a rewarded show: armed by the show, paid once however
// often the library repeats its event, never paid unarmed. Copies share one
// state, so a handler can hold the reward of the ad object it belongs to.
#include <memory>
#include <string_view>

namespace adapters {

class RewardArm {
  public:
    /// The show being made may pay one reward.
    void arm() { *armed_ = true; }
    bool armed() const { return *armed_; }
    /// Pays the armed reward (the controller's `give_Reward`), writing
    /// `line_first` to the debug log before it when not empty; false, with
    /// nothing written, when no show armed one.
    bool pay(std::string_view line_first = {}) const;

  private:
    std::shared_ptr<bool> armed_ = std::make_shared<bool>(false);
};

}  // namespace adapters
