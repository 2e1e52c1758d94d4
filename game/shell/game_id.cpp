/*
 * Stores `gameid` in the preferences at creation, replacing any earlier value.
 */
#include "game/shell/game_id.h"

#include "game/shell/progress_keys.h"
#include "platform/engine/runtime.h"

void GameId::when_created() {
    engine::Prefs::set_string(progress_keys::kGameId, gameid);
    engine::Debug::Log(gameid);
}
