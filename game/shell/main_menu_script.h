#pragma once
#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

/// The main menu's controller: its panel buttons and the back key. The back key walks back one
/// step per press (level-selection mode, then the exit confirmation, the privacy panel); it never
/// asks for an ad, unlike the exit button. While the exit button's dialog is open, back closes it
/// as its No does, so only one exit dialog is ever open.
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
    /// Shows the settings panel.
    void SettingPenal();
    /// Settings OK: hides the settings panel and any big banner.
    void Ok();
    /// Shows the coin shop.
    void shop();
    /// Coin-shop close: hides the coin shop.
    void No();
    /// Exit button: shows eXITpenal (in place of the back key's dialog, if that is open) and asks
    /// for the "exit" interstitial.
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
};
