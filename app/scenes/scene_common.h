#pragma once
// Pieces every screen shares: the game identity object, the audio sources,
// the full-screen canvas.
#include <string>

#include "app/content/content.h"
#include "app/content/districts.h"
#include "app/content/panel_texts.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"

namespace app::scenes {

/// The per-game prefix of the shipped files' names, set on each scene's GameId.
inline constexpr const char* kGameId = "BusSim_";

/// Everything the scene builders read from assets/scenes/, loaded once per run.
struct Content {
    std::string assets_dir;
    content::Town town;
    content::Districts districts;
    std::vector<content::Vehicle> vehicles;
    content::PanelTexts texts;
};

/// Creates the game identity object; it must come first in a scene, before the
/// components that read "GameId" when they are created.
void add_game_id(engine::Scene& scene);
/// The full-screen canvas root of a screen's UI.
engine::GameObject& add_canvas(engine::Scene& scene, const std::string& name);
/// A sound source object; `play_on_show` sources play each time they are shown.
engine::AudioSource& add_sound(engine::GameObject& parent, const std::string& name,
                               const std::string& clip, bool play_on_show = false,
                               bool loop = false);

/// Gives a world shape the art the window draws it with: `number` picks which drawing of its
/// kind (a bus's, a car's, a roof's). Returns the shape.
engine::WorldShape& give_art(engine::WorldShape& shape, engine::WorldShape::Art art,
                             int number = -1);

void build_main_menu(engine::Scene& scene, const Content& content);
void build_level_selection(engine::Scene& scene, const Content& content);
void build_gameplay(engine::Scene& scene, const Content& content);

}  // namespace app::scenes
