#pragma once
#include "platform/engine/component.h"
#include "platform/engine/scene.h"

/// Spawner: places one copy of its template where the spawner stands.
class start : public engine::Component {
  public:
    /// The template copied.
    engine::Template instiate;

    /// Creates the copy at the spawner's world position and rotation.
    void before_first_frame() override;
};
