/*
 * Keeps the sound, music and control options in Prefs and mirrors them in highlights, audio
 * objects and the active control scheme. Creation takes a snapshot of these three stored values,
 * and the screen's start applies what is stored. Each setter plays the click, clears its group of
 * highlights, applies the new option and stores it. Cancelling only writes the snapshot back, so
 * its effect shows when the stored values are next applied.
 */
#include "game/shell/game_settings_manager.h"

#include <string>

#include "game/shell/progress_keys.h"
#include "game/shell/scene_refs.h"
#include "platform/engine/runtime.h"
#include "platform/vehicles/control_settings.h"

using shell::need;
using shell::need_at;

namespace {
// These numbers are what Prefs stores and also the positions in the highlight lists, so changing
// them would alter the meaning of choices already saved.
constexpr int kOn = 0;
constexpr int kOff = 1;

// One mapping for picking and for applying, so a stored option always means the same scheme.
bool scheme_for_option(int option, vehicles::MobileControl& scheme) {
    switch (option) {
        case 0:
            scheme = vehicles::MobileControl::TouchButtons;
            return true;
        case 1:
            scheme = vehicles::MobileControl::Joystick;
            return true;
        case 2:
            scheme = vehicles::MobileControl::SteeringWheel;
            return true;
        case 3:
            scheme = vehicles::MobileControl::Tilt;
            return true;
        default:
            return false;
    }
}
}  // namespace

void GameSettingsManager::when_created() {
    instance = this;
    // The setters leave these three fields alone, so a cancel goes back past several changes: with
    // 0 stored here, picking 1 and then 3 still cancels to 0.
    controlsValue = engine::Prefs::get_int(progress_keys::kControls, 0);
    soundsValue = engine::Prefs::get_int(progress_keys::kSound, 0);
    musicValue = engine::Prefs::get_int(progress_keys::kMusic, 0);
}

void GameSettingsManager::before_first_frame() {
    // The stored choices are applied as they are: resetting "Music" and "Sound" here would throw
    // away the player's choice at every screen start. A fresh install reads 0 (on) anyway.
    apply_stored_settings();
    engine::Debug::Log("Music :" +
                       std::to_string(engine::Prefs::get_int(progress_keys::kMusic, 0)));
    engine::Debug::Log("Sound :" +
                       std::to_string(engine::Prefs::get_int(progress_keys::kSound, 0)));
    tempValueofGraphics = 0;
}

void GameSettingsManager::when_destroyed() {
    // A newer manager may already have taken instance; the comparison keeps the older one's end
    // from clearing it.
    if (instance == this) instance = nullptr;
}

void GameSettingsManager::apply_stored_settings() {
    // Each group is cleared before its option is applied, because the select methods light one
    // highlight and turn none off.
    shell::hide_all(controlsGlow, "GameSettingsManager.controlsGlow");
    select_control(engine::Prefs::get_int(progress_keys::kControls, 0));
    shell::hide_all(soundsGlow, "GameSettingsManager.soundsGlow");
    select_switch(soundsGlow, "GameSettingsManager.soundsGlow", soundAudioSource,
                  "GameSettingsManager.soundAudioSource",
                  engine::Prefs::get_int(progress_keys::kSound, 0));
    shell::hide_all(musicglow, "GameSettingsManager.musicglow");
    select_switch(musicglow, "GameSettingsManager.musicglow", musicAudioSource,
                  "GameSettingsManager.musicAudioSource",
                  engine::Prefs::get_int(progress_keys::kMusic, 0));
}

void GameSettingsManager::select_control(int option) {
    vehicles::MobileControl scheme;
    // scheme holds no value until scheme_for_option returns true, so this return must stay ahead
    // of its use. Option 7, for example, stops here: the scheme stays as it was and, with the
    // group already cleared by the caller, no highlight is lit.
    if (!scheme_for_option(option, scheme)) return;
    vehicles::ControlSettings::set(scheme);
    need_at(controlsGlow, option, "GameSettingsManager.controlsGlow").set_active(true);
}

void GameSettingsManager::select_switch(const std::vector<engine::GameObject*>& glow,
                                        const char* glow_field, engine::AudioSource* source,
                                        const char* source_field, int option) {
    // The option is used as a list position below, so other values must stop here; the source's
    // object then keeps its present state.
    if (option != kOn && option != kOff) return;
    need_at(glow, option, glow_field).set_active(true);
    need(source, source_field).object().set_active(option == kOn);
}

void GameSettingsManager::click() {
    need(musicAudioSource, "GameSettingsManager.musicAudioSource").play();
}

// Traced for 1: both highlights go out, soundsGlow[1] lights up, the sound object is hidden
// because 1 is not kOn, and 1 is stored for the next start.
void GameSettingsManager::SetSound(int _index) {
    click();
    shell::hide_all(soundsGlow, "GameSettingsManager.soundsGlow");
    select_switch(soundsGlow, "GameSettingsManager.soundsGlow", soundAudioSource,
                  "GameSettingsManager.soundAudioSource", _index);
    engine::Prefs::set_int(progress_keys::kSound, _index);
}

void GameSettingsManager::SetMusic(int _index) {
    click();
    shell::hide_all(musicglow, "GameSettingsManager.musicglow");
    select_switch(musicglow, "GameSettingsManager.musicglow", musicAudioSource,
                  "GameSettingsManager.musicAudioSource", _index);
    engine::Prefs::set_int(progress_keys::kMusic, _index);
}

void GameSettingsManager::SetControls(int _index) {
    click();
    shell::hide_all(controlsGlow, "GameSettingsManager.controlsGlow");
    select_control(_index);
    engine::Prefs::set_int(progress_keys::kControls, _index);
}

void GameSettingsManager::CancelSettings() {
    click();
    // A cancel puts every option back or none: never half the old settings.
    engine::Prefs::write_together([&] {
        engine::Prefs::set_int(progress_keys::kGraphics, gfxValue);
        engine::Prefs::set_int(progress_keys::kControls, controlsValue);
        engine::Prefs::set_int(progress_keys::kSound, soundsValue);
        engine::Prefs::set_int(progress_keys::kMusic, musicValue);
    });
}
