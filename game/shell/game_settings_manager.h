#pragma once
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/run_state.h"

/// The settings panel's manager: applies the stored sound, music and control choices when its
/// screen starts, stores new choices at once, and puts back on cancel the values stored when
/// the screen was created.
///
/// A control option means the same scheme whether it is picked now or applied at a later start:
/// 0 touch buttons, 1 joystick, 2 steering wheel, 3 tilt.
class GameSettingsManager : public engine::Component {
  public:
    /// The settings manager created last, or nullptr.
    static inline GameSettingsManager* instance = nullptr;

    /// Highlight of each control option button, options 0 ... 3.
    std::vector<engine::GameObject*> controlsGlow;
    /// Highlight of the sound-on (0) and sound-off (1) buttons.
    std::vector<engine::GameObject*> soundsGlow;
    /// Highlight of the music-on (0) and music-off (1) buttons.
    std::vector<engine::GameObject*> musicglow;
    /// Sound-effects source; its object is shown for on, hidden for off.
    engine::AudioSource* soundAudioSource = nullptr;
    /// Music source; its object is shown for on, hidden for off. Every option button restarts
    /// it as click feedback.
    engine::AudioSource* musicAudioSource = nullptr;
    /// Graphics option; nothing sets another value.
    int gfxValue = 0;
    /// "Controls" as stored when the manager was created.
    int controlsValue = 0;
    /// "Sound" as stored when the manager was created.
    int soundsValue = 0;
    /// "Music" as stored when the manager was created.
    int musicValue = 0;
    /// Reset to 0 before the first frame.
    int tempValueofGraphics = 0;

    /// Becomes instance; captures the stored choices for CancelSettings.
    void when_created() override;
    /// Applies the stored choices and logs "Music :" and "Sound :" with their values.
    void before_first_frame() override;
    /// Clears instance when it is this one.
    void when_destroyed() override;

    /// Sound option 0 (on) or 1 (off); stores any value, shows only 0 and 1.
    void SetSound(int _index);
    /// Music option 0 (on) or 1 (off); stores any value, shows only 0 and 1.
    void SetMusic(int _index);
    /// Control option 0 ... 3; stores any value, selects and highlights only 0 ... 3.
    void SetControls(int _index);
    /// Stores back the values captured at creation and "Graphics" = gfxValue; the panel and
    /// the sources stay as they are until the next start.
    void CancelSettings();

  private:
    void apply_stored_settings();
    /// Shows the option's highlight and selects its scheme; nothing for other values.
    void select_control(int option);
    /// Shows the option's highlight and shows (0) or hides (1) the source's object.
    static void select_switch(const std::vector<engine::GameObject*>& glow, const char* glow_field,
                              engine::AudioSource* source, const char* source_field, int option);
    void click();

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
