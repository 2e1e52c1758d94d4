#pragma once
#include "platform/engine/component.h"

/// Un-pauses the audio a paused mission left behind when the menu comes back.
class Main_Menu_Script_Only : public engine::Component {
  public:
    /// Un-pauses the audio listener.
    void before_first_frame() override;
};
