/*
 * Lifts the audio listener's pause once, before the component's first frame.
 */
#include "game/shell/main_menu_script_only.h"

#include "platform/engine/runtime.h"

void Main_Menu_Script_Only::before_first_frame() {
    engine::AudioListener::set_pause(false);
}
