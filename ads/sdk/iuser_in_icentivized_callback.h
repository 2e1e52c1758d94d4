#pragma once

namespace ZebAdSdk {

/// Told when a rewarded video has completed; registered in `OrvexAds::callbackObj`.
class IuserInIcentivizedCallback {
  public:
    virtual ~IuserInIcentivizedCallback() = default;
    /// The player has earned the video's reward.
    virtual void incentivizeUsers() = 0;
};

}  // namespace ZebAdSdk
