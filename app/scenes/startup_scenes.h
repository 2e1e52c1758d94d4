#pragma once
// The two screens a run starts with: the consent screen (build index 0,
// passed through once consent is stored) and the start-up splash (build
// index 1), which reads the ad configuration and hands over to the main menu.
#include "platform/engine/scene.h"

namespace app::scenes {

struct Content;

/// Scene 0, "Consent": the consent pages with their tick, untick and OK buttons.
void build_consent(engine::Scene& scene);
/// Scene 1, "Splash": the start-up controller with its loading bar, words, disclaimer and
/// the ad layer's start-up objects.
void build_splash(engine::Scene& scene, const Content& content);

}  // namespace app::scenes
