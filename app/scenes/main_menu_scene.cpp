// "Main_Menu": the title screen with its menu, the settings panel, the two
// exit dialogs, the coin shop, and the greeting panels: welcome, rate-us and
// the daily reward.
#include <span>

#include "app/scenes/ad_layer_objects.h"
#include "app/scenes/cross_promo_widgets.h"
#include "app/scenes/daily_reward_calendar_view.h"
#include "app/scenes/native_ad_panels.h"
#include "app/scenes/privacy_panels.h"
#include "app/scenes/scene_common.h"
#include "app/scenes/ui_kit.h"
#include "game/shell/daily_reward_script.h"
#include "game/shell/game_settings_manager.h"
#include "game/shell/main_menu_script.h"
#include "game/shell/main_menu_script_only.h"
#include "game/shell/rate_me.h"
#include "game/shell/watch_video_caller.h"
#include "game/shell/welcome_reward.h"
#include "platform/engine/runtime.h"

namespace app::scenes {

using ui::Rect;

namespace {

/// The coins the welcome panel's button pays.
constexpr int kWelcomePrize = 500;

// Builds three rows of choices plus OK and Cancel. Each choice calls its setter on `settings` at
// once, and the glow frames go into that component's lists, where the position in the list is the
// option number.
void build_settings_panel(engine::GameObject& canvas, const content::SettingsTexts& words,
                          MainMenuScript& menu, GameSettingsManager& settings) {
    engine::GameObject& panel = ui::modal(canvas, "SettingsPanel", {240, 90, 800, 540});
    menu.settingsPanel = &panel;
    ui::title(panel, "Title", {0, 20, 800, 50}, words.title, 40);
    // `pick` is copied into each button's handler, because the parameter is gone by the time a
    // button is pressed. The captions are read just while the row is built.
    auto option_row = [&](const std::string& row, const std::string& caption,
                          const std::string& icon, float y, std::span<const std::string> captions,
                          std::vector<engine::GameObject*>& glows, std::function<void(int)> pick) {
        engine::Text& name = ui::label(panel, row + "Label", {30, y, 180, 60}, caption, 28);
        if (!icon.empty()) ui::add_icon(name.object(), icon);
        // Narrower buttons let three options fit the 800 wide panel: they start at x = 230, 380
        // and 530 and end at 660. Two options are 200 wide, start at 230 and 450, and end at 650.
        // A fourth option would reach 810, past the panel's edge.
        float w = captions.size() > 2 ? 130 : 200;
        for (size_t i = 0; i < captions.size(); ++i) {
            Rect r{230 + i * (w + 20), y, w, 60};
            // The frame takes the button's own rectangle and is made first, so that the button is
            // drawn over it.
            engine::GameObject& g = ui::glow(panel, row + "Glow" + std::to_string(i), r);
            glows.push_back(&g);
            int option = static_cast<int>(i);
            ui::button(
                panel, row + std::to_string(i), r, captions[i], [pick, option] { pick(option); },
                ui::kButtonAlt);
        }
    };
    // The setters receive the bare position of the caption, so the order of the captions in the
    // content must match the numbers the setter expects. Reordering the texts changes what each
    // button does.
    option_row("Sound", words.sound, "icon_sound", 100, words.sound_options, settings.soundsGlow,
               [&settings](int i) { settings.SetSound(i); });
    option_row("Music", words.music, "icon_music", 190, words.music_options, settings.musicglow,
               [&settings](int i) { settings.SetMusic(i); });
    option_row("Controls", words.controls, "", 280, words.control_options, settings.controlsGlow,
               [&settings](int i) { settings.SetControls(i); });
    // Back keeps the choices, as OK does: they took effect when they were made.
    menu.panelCloses.push_back(
        &ui::button(panel, "Ok", {150, 430, 220, 70}, words.ok, [&menu] { menu.Ok(); }));
    // CancelSettings runs before the panel is closed through the same Ok() that the OK button
    // uses; that call is the whole difference between the two buttons. This button is not added to
    // panelCloses, so a back press keeps the choices.
    ui::button(panel, "Cancel", {430, 430, 220, 70}, words.cancel, [&menu, &settings] {
        settings.CancelSettings();
        menu.Ok();
    });
    panel.set_active(false);
}

// Returns the dialog's No, which the back key stands for.
engine::Button& build_dialog(engine::GameObject& canvas, const std::string& name,
                             const content::DialogTexts& words, std::function<void()> yes,
                             std::function<void()> no, engine::GameObject*& field) {
    engine::GameObject& panel = ui::modal(canvas, name, {340, 200, 600, 320});
    // `field` refers to the menu's own pointer, so the dialog is known to the menu as soon as it
    // is built, and handlers that read that pointer when pressed find it set.
    field = &panel;
    ui::label(panel, "Question", {20, 40, 560, 100}, words.question, 32);
    ui::button(panel, "Yes", {60, 200, 220, 80}, words.yes, std::move(yes));
    engine::Button& no_button =
        ui::button(panel, "No", {320, 200, 220, 80}, words.no, std::move(no));
    panel.set_active(false);
    return no_button;
}

}  // namespace

// Builds the screen from back to front, since later objects are drawn over earlier ones:
// background, menu, then the panels, which start hidden. Each panel hands its pointer to the
// component that shows it, and the button that stands for leaving it goes into menu.panelCloses. A
// new panel needs such an entry too, or the back key has no button for it.
void build_main_menu(engine::Scene& scene, const Content& content) {
    const content::PanelTexts& words = content.texts;
    const content::MainMenuTexts& says = words.main_menu;
    add_game_id(scene);
    engine::GameObject& root = add_canvas(scene, "Main_Menu");
    auto& menu = root.add_component<MainMenuScript>();
    root.add_component<Main_Menu_Script_Only>();
    auto& rate = root.add_component<RateMe>();
    engine::GameObject& audio = root.create_child("Audio");
    menu.MusicButton = &add_sound(audio, "MusicButton", "click");
    // The two audio sources are set right here, ahead of the settings panel, whose buttons call
    // this component's setters.
    auto& settings = root.add_component<GameSettingsManager>();
    settings.musicAudioSource = &add_sound(audio, "Music", "music", true, true);
    settings.soundAudioSource = &add_sound(audio, "Sound", "sound");

    ui::dress(ui::panel(root, "Background", {0, 0, 1280, 720}, {0.16f, 0.42f, 0.62f, 1}),
              engine::RectTransform::Look::Skyline);
    ui::title(root, "Title", {0, 60, 1280, 110}, says.title, 72);
    ui::label(root, "Subtitle", {0, 165, 1280, 40}, says.subtitle, 28);

    engine::GameObject& menu_panel = ui::group(root, "MenuPanel", {440, 240, 400, 440});
    // menu.Play() is called before the load is requested, so its work is done while this menu is
    // still the current scene.
    ui::button(menu_panel, "Play", {0, 0, 400, 90}, says.play, [&menu] {
        menu.Play();
        engine::SceneManager::load("Level_Selection");
    });
    ui::add_icon(ui::button(
                     menu_panel, "Settings", {0, 110, 190, 70}, says.settings,
                     [&menu] { menu.SettingPenal(); }, ui::kButtonAlt)
                     .object(),
                 "icon_settings");
    ui::add_icon(ui::button(
                     menu_panel, "Shop", {210, 110, 190, 70}, says.shop, [&menu] { menu.shop(); },
                     ui::kButtonAlt)
                     .object(),
                 "icon_shop");
    ui::button(
        menu_panel, "MoreApps", {0, 200, 190, 70}, says.more_games, [&menu] { menu.MoreApps(); },
        ui::kButtonAlt);
    ui::button(
        menu_panel, "RateUs", {210, 200, 190, 70}, says.rate_us, [&menu] { menu.RateUs(); },
        ui::kButtonAlt);
    ui::button(menu_panel, "Exit", {100, 290, 200, 70}, says.exit, [&menu] { menu.exit(); });

    // Beside the menu, where the eye goes before PLAY.
    add_gif_widget(root, "CrossPromoGif", {70, 260, 220, 220});
    add_icon_widget(root, "CrossPromoIcon", {1010, 290, 170, 170});

    // Before the panels, so that a panel's backdrop covers it as it covers the menu.
    engine::Button& daily_button = ui::button(root, "DailyRewardButton", {1080, 20, 180, 70},
                                              says.daily_reward, nullptr, ui::kGlow);
    // The button has no handler yet: what it opens is built further down, and its listener is
    // added there. It is made this early for its place in the drawing order.
    ui::add_icon(daily_button.object(), "icon_coin");
    engine::Button& privacy_button = add_privacy_button(root, says.privacy);
    build_settings_panel(root, words.settings, menu, settings);
    // Its No handler clears isExit along with hiding the panel; the two belong together, so a
    // change to one should keep the other. The handler reads menu.exitPanel at the press, by which
    // time build_dialog has filled it in.
    menu.panelCloses.push_back(&build_dialog(
        root, "exitPanel", words.back_dialog, [&menu] { menu.YesExit(); },
        [&menu] {
            menu.isExit = false;
            menu.exitPanel->set_active(false);
        },
        menu.exitPanel));
    // Has to come before the ad panel below, which is attached to the object this call stores in
    // menu.eXITpenal. That ad column starts 330 left of the dialog and is 320 wide, so with the
    // dialog at x = 340 it runs from 10 to 330 and leaves a gap of 10.
    menu.panelCloses.push_back(&build_dialog(
        root, "eXITpenal", words.exit_dialog, [&menu] { menu.YesExit(); }, [&menu] { menu.no(); },
        menu.eXITpenal));
    // ---- native ad panel of the exit button's dialog, in a column on its left ----
    add_native_panel(*menu.eXITpenal, {-330, -60, 320, 440}, NativeAdtype::Exit,
                     Adplacementtype::Exit, "Panal");
    // ---- end of the native ad panel ----

    engine::GameObject& shop = ui::modal(root, "WatchVideo", {340, 160, 600, 400});
    menu.WatchVideo = &shop;
    auto& watch = shop.add_component<WatchVideoCaller>();
    // The amount comes from WatchVideoCaller's own constant, so the offer text follows when that
    // constant is changed.
    ui::label(shop, "Offer", {20, 40, 560, 120},
              content::fill(words.coin_shop.offer,
                            {{"coins", std::to_string(WatchVideoCaller::kCoinsPerVideo)}}),
              32);
    // Two components take part in one press: the menu is told first through RewardedVideo(), then
    // the caller on this panel is asked for the video.
    ui::add_icon(ui::button(shop, "Watch", {170, 190, 260, 80}, words.coin_shop.watch,
                            [&menu, &watch] {
                                menu.RewardedVideo();
                                watch.showvideo();
                            })
                     .object(),
                 "icon_coin");
    // Calls No(), which is a different method from the no() used by the exit dialog; the names
    // differ by case alone.
    menu.panelCloses.push_back(&ui::button(
        shop, "Close", {220, 300, 160, 60}, words.coin_shop.close, [&menu] { menu.No(); },
        ui::kButtonAlt));
    shop.set_active(false);

    engine::GameObject& rate_panel = ui::modal(root, "RatePanel", {340, 180, 600, 360});
    ui::label(rate_panel, "Ask", {20, 40, 560, 120}, words.rate_us.ask, 34);
    // The handlers hide the panel themselves after calling RateMe. `rate_panel` is a reference to
    // an object in the scene, not a local copy, so capturing it stays valid after this function
    // returns.
    ui::button(rate_panel, "RateNow", {60, 220, 220, 80}, words.rate_us.rate_now,
               [&rate, &rate_panel] {
                   rate.RateNow();
                   rate_panel.set_active(false);
               });
    menu.panelCloses.push_back(&ui::button(
        rate_panel, "RateLater", {320, 220, 220, 80}, words.rate_us.later,
        [&rate, &rate_panel] {
            rate.RateLater();
            rate_panel.set_active(false);
        },
        ui::kButtonAlt));
    rate_panel.set_active(false);

    auto& welcome = root.add_component<WelcomeReward>();
    welcome.Rate = &rate_panel;
    engine::GameObject& welcome_panel = ui::modal(root, "WelcomePanel", {340, 160, 600, 400});
    ui::label(welcome_panel, "Greeting", {20, 40, 560, 60}, words.welcome.greeting, 38);
    // The text and the Collect button use the same constant, so the sum promised is the sum passed
    // to GetReward.
    ui::label(welcome_panel, "Prize", {20, 110, 560, 80},
              content::fill(words.welcome.prize, {{"coins", std::to_string(kWelcomePrize)}}), 30);
    // Its only way out pays the prize: a back press must not lose a one-time gift.
    menu.panelCloses.push_back(&ui::button(welcome_panel, "Collect", {170, 260, 260, 80},
                                           words.welcome.collect, [&welcome, &welcome_panel] {
                                               // The panel is hidden before GetReward runs, so the
                                               // reward code does not find the greeting still open.
                                               welcome_panel.set_active(false);
                                               welcome.GetReward(kWelcomePrize);
                                           }));
    welcome_panel.set_active(false);
    welcome.Welcome = &welcome_panel;

    engine::GameObject& daily_panel = ui::modal(root, "DailyRewardPanel", {340, 160, 600, 400});
    build_daily_reward_calendar(daily_panel, words.daily_reward);
    menu.panelCloses.push_back(&ui::button(
        daily_panel, "Close", {320, 300, 200, 70}, words.daily_reward.close,
        [&daily_panel] { daily_panel.set_active(false); }, ui::kButtonAlt));
    auto& daily = root.add_component<DailyRewardScript>();
    // Handed over before the button's listener is added, so a click cannot reach the script
    // without its panel.
    daily.DailyReward = &daily_panel;
    // The button stays in reach beside any panel; it opens the calendar only over the bare menu.
    daily_button.add_listener([&daily, &menu] {
        if (!menu.panel_shown()) daily.OnDailyRewardButtonClicked();
    });
    // WelcomeReward holds both the daily button and its panel. The button is switched off just
    // below, so it is out of sight until code holding this pointer shows it.
    welcome.DailyRewardButton = &daily_button.object();
    welcome.DailyRewardPanel = &daily_panel;
    daily_button.object().set_active(false);
    daily_panel.set_active(false);
    // Comes last because it needs the three greeting panels and the privacy button, and must be
    // drawn over the rest. The closing buttons are then looked up by object path; a path that is
    // not found is skipped without an error, so renaming those objects would quietly leave the
    // back key without them.
    menu.privacyPolicyPanel = &add_privacy_panels(root, words.privacy, menu, privacy_button,
                                                  {&welcome_panel, &rate_panel, &daily_panel});
    // Drawn over everything else: the privacy panel, and its withdraw question over it.
    for (const char* close : {"PrivacyPanel/Close", "WithdrawPanel/Keep"})
        if (engine::GameObject* o = root.find(close))
            menu.panelCloses.push_back(o->get_component<engine::Button>());
    // Added once the whole tree stands, so the hook is given a finished scene.
    add_main_menu_hook(scene);
}

}  // namespace app::scenes
