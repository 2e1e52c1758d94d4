#pragma once
#include "platform/engine/component.h"

/// The rate-us panel's buttons. Either answer leads on to the daily reward when the
/// configuration offers it; only rating now opens the store page.
class RateMe : public engine::Component {
  public:
    /// Records "RateUs MainMenu", offers the daily reward, opens this game's store page.
    void RateNow();
    /// Offers the daily reward.
    void RateLater();

  private:
    void offer_daily_reward();
};
