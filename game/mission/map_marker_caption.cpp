/*
 * Works the caption out afresh each frame from objects that Gameplay shows and hides, so it keeps
 * no state of its own and needs no call from the mission.
 */
#include "game/mission/map_marker_caption.h"

#include "game/mission/game_obj.h"
#include "game/mission/gameplay.h"
#include "game/mission/mission_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

void MapMarkerCaption::every_frame() {
    engine::Text& line = mission::need(caption, "MapMarkerCaption.caption");
    const GameObj& g = mission::need(GameObj::G_INS, "GameObj.G_INS");
    const int level = mission::need(mission, "MapMarkerCaption.mission").Level_Index;
    const engine::GameObject& pick_line =
        mission::need(object().child(0), "MapMarkerCaption's first line");

    // Passengers leaving, then the won mission: there is no stop left to drive to.
    const bool arrived =
        mission::need_at(g.Drop_Boys, level, "GameObj.Drop_Boys").active_self() ||
        mission::need(g.Sucess_PanelSucess_Panel, "GameObj.Sucess_PanelSucess_Panel").active_self();
    line.object().set_active(!arrived);
    // Gameplay::Pick_People hides the first line, which is what flips this text.
    line.text = pick_line.active_self() ? after_pick_up : to_drop_off;
}
