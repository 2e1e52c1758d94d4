#pragma once
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

/// The main menu's controller: its panel buttons and the back key.
///
/// One panel stands over the menu at a time: while one is shown, the menu's buttons open no
/// other (settings, coin shop, exit dialog; the scene's own openers ask `panel_shown`). The back
/// key closes the panel on top as its own close button does (`panelCloses`), also while the
/// native ad's button lock holds; with no panel up it walks back one step per press
/// (level-selection mode, then the exit confirmation); it never asks for an ad, unlike the exit
/// button.
class MainMenuScript : public engine::Component {
  public:
    /// Settings panel.
    engine::GameObject* settingsPanel = nullptr;
    /// Exit confirmation opened by the back key.
    engine::GameObject* exitPanel = nullptr;
    /// Privacy policy panel.
    engine::GameObject* privacyPolicyPanel = nullptr;
    /// Coin-shop panel.
    engine::GameObject* WatchVideo = nullptr;
    /// Exit confirmation opened by the exit button.
    engine::GameObject* eXITpenal = nullptr;
    /// Click sound of several buttons.
    engine::AudioSource* MusicButton = nullptr;

    /// Set by Play: the next back press only leaves level-selection mode.
    bool isLevelSelection = false;
    /// The back-key exit confirmation is open.
    bool isExit = false;
    /// The privacy panel is open; the scene sets the starting value.
    bool isPrivacyPolicy = false;
    /// The close button of each panel that can stand over the menu, in drawing order (the
    /// topmost last); the button's object is shown exactly while its panel is.
    std::vector<engine::Button*> panelCloses;

    /// A panel stands over the menu: one of `panelCloses`' panels, the settings panel, the
    /// coin shop, either exit dialog or the privacy panel is shown.
    bool panel_shown() const;

    /// Clears isLevelSelection and isExit.
    void before_first_frame() override;
    /// Handles the back key.
    void every_frame() override;

    /// Enters level-selection mode; plays the click.
    void Play();
    /// Opens the maker's store listing; plays the click.
    void MoreApps();
    /// Opens this game's store page; plays the click.
    void RateUs();
    /// Clears isPrivacyPolicy.
    void PrivacyPolicy();
    /// Shows the settings panel, unless a panel is up.
    void SettingPenal();
    /// Settings OK: hides the settings panel and any big banner.
    void Ok();
    /// Shows the coin shop, unless a panel is up.
    void shop();
    /// Coin-shop close: hides the coin shop.
    void No();
    /// Exit button: shows eXITpenal (in place of the back key's dialog, if that is open) and asks
    /// for the "exit" interstitial; with any other panel up it does nothing.
    void exit();
    /// Exit dialog No: hides eXITpenal, hides any big banner, reloads the banner.
    void no();
    /// Quits the application, then plays the click.
    void YesExit();
    /// Shows `menu` if hidden; hides it (and logs "false") if shown.
    void EnableMenu(engine::GameObject* menu);
    /// Wired in the scene; does nothing.
    void RewardedVideo();

  private:
    void click();
    /// The close button of the topmost panel of `panelCloses` that is shown, or nullptr.
    engine::Button* top_panel_close() const;
};
