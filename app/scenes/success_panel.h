#pragma once
// What the success panel shows beyond the result panels' common face: the stars of the win and
// the coin balance counting up into its total.
#include "platform/engine/game_object.h"

namespace engine {
class Text;
}

namespace app::scenes {

/// A row of three stars under the title of `panel` (each "Stars/Star_<n>", its "Earned" mark
/// shown when the star is won), the count-up on the balance label `coins`, and the looks the
/// window celebrates a win by.
void dress_success_panel(engine::GameObject& panel, engine::Text& coins);

}  // namespace app::scenes
