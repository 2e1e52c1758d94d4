#pragma once
#include "platform/engine/component.h"

/// A trigger zone that starts its parent's animation when the player's body (tag "Body")
/// enters it.
class Hadle : public engine::Component {
  public:
    /// Enables the parent's animator on entry of an object tagged "Body".
    void on_trigger_enter(engine::GameObject& other) override;
};
