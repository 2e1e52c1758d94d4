#pragma once
#include <string>

#include "platform/engine/component.h"

/// The game's identity: the prefix of every shipped file name. It must be created before the
/// components that read "GameId" when they are created themselves.
class GameId : public engine::Component {
  public:
    /// The prefix, set in the scene.
    std::string gameid;

    /// Writes "GameId" = gameid and prints it to the debug log.
    void when_created() override;
};
