#pragma once
// The banner positions chosen in the scene, copied class-wide before the first
// frame for the banner adapters to read.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

class AdsUtils : public engine::Component {
  public:
    /// Standard banners: "bottom" or "top".
    std::string BannerPosvalue = "bottom";
    /// Medium-rectangle banner: "left" or "right".
    std::string BigBannerPosvalue = "left";

    static inline AdsUtils* instance = nullptr;
    /// The values as copied; they start at the per-object defaults so that a
    /// banner asked for before any AdsUtils has started still has a place.
    static inline std::string BannerPos = "bottom";
    static inline std::string BigBannerPos = "left";

    std::string type_name() const override { return "AdsUtils"; }
    void before_first_frame() override {
        instance = this;
        BannerPos = BannerPosvalue;
        BigBannerPos = BigBannerPosvalue;
    }
    void when_destroyed() override {
        if (instance == this) instance = nullptr;
    }

  private:
    static inline engine::RunStateReset reset_{[] {
        instance = nullptr;
        BannerPos = "bottom";
        BigBannerPos = "left";
    }};
};
