#pragma once
// The words of the screens' panels (titles, body texts, button captions), read
// from assets/scenes/panels.json. Every text a scene shows is a field here, so a
// file that lacks one, or a template without its number's place, throws
// ContentError naming the file and the field before any scene is built.
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace app::content {

struct SplashTexts {
    std::string title;
    std::string loading;  ///< until the loading words are read
};

struct HouseAdTexts {
    std::string sponsored;
};

struct MainMenuTexts {
    std::string title, subtitle, play, settings, shop, more_games, rate_us, exit, daily_reward,
        privacy;
};

struct SettingsTexts {
    std::string title, sound, music, controls, ok, cancel;
    std::array<std::string, 2> sound_options, music_options;
    /// One caption per control scheme option 0 .. 3, in the stored option's order.
    std::array<std::string, 4> control_options;
};

struct DialogTexts {
    std::string question, yes, no;
};

struct CoinShopTexts {
    std::string offer;  ///< template: {coins}, what one video pays
    std::string watch, close;
};

struct RateTexts {
    std::string ask, rate_now, later;
};

struct WelcomeTexts {
    std::string greeting, collect;
    std::string prize;  ///< template: {coins}
};

struct DailyRewardTexts {
    std::string title, claim, close, claimed, unavailable;
    std::string day;    ///< template: {day}
    std::string today;  ///< template: {day}, {coins}
};

struct PrivacyTexts {
    std::string agreed, not_agreed, close, withdraw, keep;
};

struct VehicleSelectionTexts {
    std::string title, previous, next, locked, play, buy, back, loading, no_coins;
    std::string seats;   ///< template: {seats}
    std::string speed;   ///< template: {speed}, in km/h
    std::string length;  ///< template: {length}, in metres
};

struct LevelSelectionTexts {
    std::string title, locked, back, loading;
};

struct MissionTexts {
    std::string condition, next_stop, pause;
    /// Typed out one after the other on the mission's banner.
    std::vector<std::string> briefing;
};

struct PauseTexts {
    std::string title, resume, restart, main_menu;
};

struct ResultTexts {
    std::string success, fail, time_out, reward, restart, menu, next;
};

struct PanelTexts {
    SplashTexts splash;
    HouseAdTexts house_ad;
    MainMenuTexts main_menu;
    SettingsTexts settings;
    DialogTexts back_dialog, exit_dialog;
    CoinShopTexts coin_shop;
    RateTexts rate_us;
    WelcomeTexts welcome;
    DailyRewardTexts daily_reward;
    PrivacyTexts privacy;
    VehicleSelectionTexts vehicle_selection;
    LevelSelectionTexts level_selection;
    MissionTexts mission;
    PauseTexts pause;
    ResultTexts results;
};

PanelTexts load_panel_texts(const std::string& path);

/// `text` with each "{name}" of `values` replaced by its value.
std::string fill(std::string text,
                 std::initializer_list<std::pair<const char*, std::string>> values);

}  // namespace app::content
