/*
 * Checks how the settings screen turns stored options into lit markers, active audio sources and a
 * control scheme, and how picks and a cancel travel back to the store. The fixture registers a
 * scene builder, and open_screen() loads that scene anew, so the manager starts from whatever is
 * stored at that moment. Tests therefore fill the store first, open the screen, pick options, and
 * often open it again to see what a later start applies. The control scheme is held by
 * ControlSettings, outside the scene, so it outlives a reload unless the new screen sets it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/shell/game_settings_manager.h"
#include "host/sqlite_settings_store.h"
#include "platform/engine/audio.h"
#include "platform/vehicles/control_settings.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/crash_sweep.h"
#include "tests/support/test_run.h"

using engine::GameObject;
using shell_test::ShellTest;
using vehicles::ControlSettings;
using vehicles::MobileControl;

namespace {

class GameSettingsTest : public ShellTest {
  protected:
    GameSettingsTest() {
        scene(shell_test::kMainMenu, "Main_Menu", [this](engine::Scene& s) {
            GameObject& root = s.create("Main_Menu");
            GameObject& panel_root = root.create_child("Settings");
            settings = &panel_root.add_component<GameSettingsManager>();
            // Entry i of a glow list is the marker for option i, so picking control option 1 reads
            // as "0100". The panels are created hidden, so a lit one was switched on by the
            // manager.
            for (int i = 0; i < 4; ++i)
                settings->controlsGlow.push_back(
                    &panel(panel_root, "ControlGlow" + std::to_string(i)));
            for (int i = 0; i < 2; ++i) {
                settings->soundsGlow.push_back(&panel(panel_root, "SoundGlow" + std::to_string(i)));
                settings->musicglow.push_back(&panel(panel_root, "MusicGlow" + std::to_string(i)));
            }
            settings->soundAudioSource =
                &root.create_child("SoundFx").add_component<engine::AudioSource>();
            settings->musicAudioSource =
                &root.create_child("Music").add_component<engine::AudioSource>("theme", true);
        });
    }
    /// A fresh settings screen after its first frame.
    void open_screen() {
        engine.load_scene("Main_Menu");
        frames(2);
    }
    bool sound_on() const { return settings->soundAudioSource->object().active_self(); }
    bool music_on() const { return settings->musicAudioSource->object().active_self(); }
    // The option buttons replay the music source, so its play count serves as the click count. The
    // source is rebuilt with the screen, so take the starting value after open_screen(), not
    // before.
    int clicks() const { return settings->musicAudioSource->play_count(); }

    // Set by the scene builder on each load. It is null before the first open_screen(), and a
    // pointer copied from it earlier refers to the previous screen.
    GameSettingsManager* settings = nullptr;
};

TEST_F(GameSettingsTest, FreshInstallStartsWithSoundAndMusicOnAndTouchButtons) {
    // Starting from Tilt shows that the screen itself applies the touch buttons when nothing is
    // stored, rather than finding them already selected.
    ControlSettings::set(MobileControl::Tilt);
    open_screen();
    EXPECT_EQ(shown(settings->controlsGlow), "1000");
    EXPECT_EQ(shown(settings->soundsGlow), "10");
    EXPECT_EQ(shown(settings->musicglow), "10");
    EXPECT_TRUE(sound_on());
    EXPECT_TRUE(music_on());
    EXPECT_EQ(ControlSettings::current(), MobileControl::TouchButtons);
    EXPECT_EQ(logs(), (std::vector<std::string>{"Music :0", "Sound :0"}));
    EXPECT_TRUE(store_writes().empty()) << "starting the screen stores nothing";
}

TEST_F(GameSettingsTest, StoredOffChoicesSurviveEveryScreenStart) {
    store.set_int("Music", 1);
    store.set_int("Sound", 1);
    // The stored value 1 means off and 0 means on. The second pass would catch a first start that
    // flipped or rewrote the choice.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        open_screen();
        EXPECT_EQ(store.get_int("Music", -1), 1);
        EXPECT_EQ(store.get_int("Sound", -1), 1);
        EXPECT_EQ(shown(settings->musicglow), "01");
        EXPECT_EQ(shown(settings->soundsGlow), "01");
        EXPECT_FALSE(music_on());
        EXPECT_FALSE(sound_on());
    }
    EXPECT_TRUE(store_writes().empty());
    EXPECT_EQ(logs()[0], "Music :1");
    EXPECT_EQ(logs()[1], "Sound :1");
}

TEST_F(GameSettingsTest, AControlOptionMeansTheSameSchemeWhenPickedAndWhenAppliedAtTheNextStart) {
    struct Case {
        int option;
        MobileControl scheme;
        std::string glow;
    };
    const Case cases[] = {
        {0, MobileControl::TouchButtons, "1000"},
        {1, MobileControl::Joystick, "0100"},
        {2, MobileControl::SteeringWheel, "0010"},
        {3, MobileControl::Tilt, "0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        engine::reset_run_state();
        // Option 0 starts from 3 and the others start from 0, so the marker and the scheme both
        // have to move when the option is picked.
        store.set_int("Controls", c.option == 0 ? 3 : 0);  // start from another option
        open_screen();
        engine.events().clear_recorded();
        int clicks_before = clicks();

        settings->SetControls(c.option);
        EXPECT_EQ(ControlSettings::current(), c.scheme) << "when picked";
        EXPECT_EQ(shown(settings->controlsGlow), c.glow);
        EXPECT_EQ(store_writes(), std::vector<std::string>{"Controls=" + std::to_string(c.option)});
        EXPECT_EQ(clicks(), clicks_before + 1);

        // The live scheme is moved away from the expected one before the reload. Only the stored
        // option can bring it back, for example Joystick after TouchButtons was set here.
        ControlSettings::set(c.option == 0 ? MobileControl::Tilt : MobileControl::TouchButtons);
        open_screen();
        EXPECT_EQ(ControlSettings::current(), c.scheme) << "when applied";
        EXPECT_EQ(shown(settings->controlsGlow), c.glow);
    }
}

TEST_F(GameSettingsTest, AnUnknownControlOptionIsStoredButSelectsNothing) {
    open_screen();
    settings->SetControls(7);
    EXPECT_EQ(shown(settings->controlsGlow), "0000");
    EXPECT_EQ(ControlSettings::current(), MobileControl::TouchButtons);
    EXPECT_EQ(store.get_int("Controls", 0), 7);
    // Joystick differs from the default touch buttons, so finding it unchanged after the reload
    // shows that the stored 7 selects no scheme and does not fall back to the default either.
    ControlSettings::set(MobileControl::Joystick);
    open_screen();
    EXPECT_EQ(shown(settings->controlsGlow), "0000");
    EXPECT_EQ(ControlSettings::current(), MobileControl::Joystick);
}

TEST_F(GameSettingsTest, SoundAndMusicOptionsSwitchTheirSourceAndHighlight) {
    // Member pointers let the same steps run against sound and music; std::invoke applies them to
    // the manager of the screen that is open at that moment.
    struct Switch {
        const char* key;
        void (GameSettingsManager::*set)(int);
        std::vector<engine::GameObject*> GameSettingsManager::*glow;
        engine::AudioSource* GameSettingsManager::*source;
    };
    struct Step {
        int option;
        std::string glow;
        bool source_shown;  // unchanged from the step before for an unknown option
    };
    const Switch switches[] = {
        {"Sound", &GameSettingsManager::SetSound, &GameSettingsManager::soundsGlow,
         &GameSettingsManager::soundAudioSource},
        {"Music", &GameSettingsManager::SetMusic, &GameSettingsManager::musicglow,
         &GameSettingsManager::musicAudioSource},
    };
    // Option 5 comes once after off and once after on. Both times the two markers go dark and 5 is
    // stored, while the source keeps its last state: hidden after 1, shown after 0.
    const Step steps[] = {{1, "01", false}, {5, "00", false}, {0, "10", true}, {5, "00", true}};
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.key);
        open_screen();
        int clicks_before = clicks();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.option);
            std::invoke(sw.set, *settings, step.option);
            EXPECT_EQ(shown(std::invoke(sw.glow, *settings)), step.glow);
            EXPECT_EQ(std::invoke(sw.source, *settings)->object().active_self(), step.source_shown);
            EXPECT_EQ(store.get_int(sw.key, -1), step.option);
        }
        EXPECT_EQ(clicks(), clicks_before + 4) << "every option button restarts the music";
        store.set_int(sw.key, 0);
    }
}

TEST_F(GameSettingsTest, CancelStoresBackTheValuesCapturedAtCreationAndLeavesThePanelAsItIs) {
    store.set_int("Controls", 2);
    store.set_int("Sound", 1);
    open_screen();
    // These picks replace the stored 2, 1 and unset Music with 0, 0 and 1, so each option differs
    // from its captured value when the cancel runs.
    settings->SetControls(0);
    settings->SetSound(0);
    settings->SetMusic(1);
    engine.events().clear_recorded();

    settings->CancelSettings();
    // The order of the writes is checked too. Music=0 is the value captured for a key that was not
    // stored, and Graphics is written although no step here touched it.
    EXPECT_EQ(store_writes(),
              (std::vector<std::string>{"Graphics=0", "Controls=2", "Sound=1", "Music=0"}));
    EXPECT_EQ(shown(settings->controlsGlow), "1000");
    EXPECT_EQ(shown(settings->soundsGlow), "10");
    EXPECT_EQ(shown(settings->musicglow), "01");
    EXPECT_EQ(ControlSettings::current(), MobileControl::TouchButtons);

    open_screen();
    EXPECT_EQ(shown(settings->controlsGlow), "0010") << "the next start applies them";
    EXPECT_EQ(ControlSettings::current(), MobileControl::SteeringWheel);
    EXPECT_FALSE(sound_on());
    EXPECT_TRUE(music_on());
}

TEST_F(GameSettingsTest, ACancelKilledAtAnyWritePutsBackEveryOptionOrNone) {
    testkit::TempDir dir;
    const std::string path = dir.path() + "/settings.sqlite";
    testkit::CrashSweep sweep;
    sweep.reset = [&] { testkit::fresh_store(path, {{"Controls", 2}, {"Sound", 1}}); };
    sweep.run = [&](const std::function<void()>& arm) {
        host::SqliteSettingsStore file_store(path);
        // The manager has to work on the file, so the service is switched before the screen is
        // opened.
        services.store = &file_store;
        open_screen();
        settings->SetControls(0);
        settings->SetSound(0);
        settings->SetMusic(1);
        // Arming comes after the three picks, which leaves CancelSettings() as the only step under
        // test.
        arm();
        settings->CancelSettings();
    };
    sweep.check = [&](int point) {
        SCOPED_TRACE("killed at crash point " + std::to_string(point));
        // This local store hides the fixture's in-memory one, so the options are read back from
        // the file.
        host::SqliteSettingsStore store(path);
        const std::string options = std::to_string(store.get_int("Controls")) +
                                    std::to_string(store.get_int("Sound")) +
                                    std::to_string(store.get_int("Music"));
        if (point == 0) {
            EXPECT_EQ(options, "210");
        } else {
            // "001" is the three picks still in place and "210" is the full restore. A mixture
            // such as "201" would mean that the cancel was only partly stored. Point 0 accepts the
            // full restore alone.
            EXPECT_TRUE(options == "001" || options == "210") << options;
        }
    };
    EXPECT_GE(testkit::sweep_crash_points(sweep), 2);
}

TEST_F(GameSettingsTest, InstanceIsTheManagerCreatedLastAndGoesWithItsScene) {
    scene(shell_test::kGameplay, "Gameplay", [](engine::Scene& s) { s.create("Mission"); });
    open_screen();
    EXPECT_EQ(GameSettingsManager::instance, settings);
    engine.load_scene("Gameplay");
    frames(1);
    EXPECT_EQ(GameSettingsManager::instance, nullptr);
}

}  // namespace
