#pragma once
// The per-screen hooks: when the main-menu, level-player or gameplay screen
// starts they reset the time scale, pick the Audience Network identifier set,
// ask for the screen's interstitial and banner, and bring the banner back
// whenever a house ad closes (`crossbtn`) while the screen is shown.
#include <string>

#include "ads/mediation/ad_event.h"
#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

/// Subscribes its handler to `crossbtn` when it starts and drops it when hidden.
class PlacementHook : public engine::Component {
  public:
    void when_hidden() override;
    /// Brings the screen's banner back after a house ad.
    virtual void OnCrossBtn_loadBanner(const void* sender, const AdEventArgs& args) = 0;

  protected:
    void subscribe_crossbtn();
    /// Asks for the screen's own interstitial once per visit of the screen (ScreenVisit): a
    /// scene rebuilt within one visit does not ask again. `asked_in` is the hook's record.
    static void ask_once_per_visit(const char* placement, long& asked_in);
};

/// The main menu's hook.
class MainMenuPrefab : public PlacementHook {
  public:
    /// The main menu has not been entered yet in this run.
    static inline bool mainmenufirst = true;

    std::string type_name() const override { return "MainMenuPrefab"; }
    void before_first_frame() override;
    void OnCrossBtn_loadBanner(const void* sender, const AdEventArgs& args) override;

  private:
    static inline long asked_in_ = 0;
    static inline engine::RunStateReset reset_{[] {
        mainmenufirst = true;
        asked_in_ = 0;
    }};
};

/// The level selection's hook. Its "gp" request comes once per visit of the level screen,
/// although the vehicle panel's Play rebuilds the scene to open the level grid.
class LevelPlayerPrefab : public PlacementHook {
  public:
    std::string type_name() const override { return "LevelPlayerPrefab"; }
    void before_first_frame() override;
    void OnCrossBtn_loadBanner(const void* sender, const AdEventArgs& args) override;

  private:
    static inline long asked_in_ = 0;
    static inline engine::RunStateReset reset_{[] { asked_in_ = 0; }};
};

/// The mission's hook; it only ever asks for the AdMob smart banner.
class GameplayPrefab : public PlacementHook {
  public:
    std::string type_name() const override { return "GameplayPrefab"; }
    void before_first_frame() override;
    void OnCrossBtn_loadBanner(const void* sender, const AdEventArgs& args) override;
};
