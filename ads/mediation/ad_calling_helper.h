#pragma once
// The screens' one entry point for interstitials, and the scene object that
// runs its placement delay.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/run_state.h"

/// Asks for a placement's interstitial ("selection", "gp", "exit") after the
/// configured ad delay; any other name is waited for and ignored.
struct AdCalling {
    /// Records "Direct Ad Calling Without Mopub" and hands `order` to the helper
    /// that started last; returns at once. Without a started helper nothing follows.
    static void showAd(const std::string& order);
};

/// Runs the placement delay; one on the keep-alive ad manager object. A wait belongs to the
/// screen it was started on, as a screen object's routine would: when the player has left
/// that screen by the time it ends (ScreenVisit), it asks for nothing.
class AdCallingHelper : public engine::Component {
  public:
    /// The helper that started last.
    static inline AdCallingHelper* AdCallingHelper_ins = nullptr;
    /// A large in-panel ad (native ad panel or AdMob medium rectangle) belongs
    /// to the panel now open.
    static inline bool PanelActivate = false;

    std::string type_name() const override { return "AdCallingHelper"; }
    void before_first_frame() override;
    /// Follows the screens, so that leaving one and coming back within a wait still ends it.
    void every_frame() override;
    void when_destroyed() override;

    /// Starts `AdCalled(order)` on this object.
    void ShowAd(const std::string& order);
    /// Waits `AdIDs::AdDelayValue` seconds of real time (a value that is not a
    /// number ends the routine), then asks the controller for the placement unless the
    /// screen it was started on has been left meanwhile.
    engine::Routine AdCalled(std::string order);

    /// Hides the AdMob medium-rectangle banner if there is one; clears `PanelActivate`.
    static void HideBigBanner();

  private:
    static inline engine::RunStateReset reset_{[] {
        AdCallingHelper_ins = nullptr;
        PanelActivate = false;
    }};
};
