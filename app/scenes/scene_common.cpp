/*
 * Small builders that set up one object or shape and hand back a reference, so that callers can go
 * on configuring what they got.
 */
#include "app/scenes/scene_common.h"

#include "game/shell/game_id.h"
#include "platform/engine/ui.h"

namespace app::scenes {

void add_game_id(engine::Scene& scene) {
    // The id is assigned after add_component returns, so GameId cannot read it while it is being
    // constructed.
    scene.create("GameId").add_component<GameId>().gameid = kGameId;
}

engine::GameObject& add_canvas(engine::Scene& scene, const std::string& name) {
    engine::GameObject& canvas = scene.create(name);
    // Screens place their widgets by fixed coordinates within this 1280 x 720 rectangle.
    canvas.add_component<engine::RectTransform>(0, 0, 1280, 720);
    return canvas;
}

engine::AudioSource& add_sound(engine::GameObject& parent, const std::string& name,
                               const std::string& clip, bool play_on_show, bool loop) {
    auto& source = parent.create_child(name).add_component<engine::AudioSource>(clip, loop);
    source.play_on_show = play_on_show;
    return source;
}

engine::WorldShape& give_art(engine::WorldShape& shape, engine::WorldShape::Art art, int number) {
    shape.art = art;
    shape.art_number = number;
    return shape;
}

}  // namespace app::scenes
