#pragma once
#include <string>

namespace app {

/// The shipped assets folder: $BUSGAME_ASSETS when set, else next to the
/// installed program (<prefix>/share/busgame/assets), else the source tree the
/// program was built from. Empty when none exists.
std::string find_assets_dir();

/// The default data folder: $XDG_DATA_HOME/busgame, else ~/.local/share/busgame.
std::string default_data_dir();

}  // namespace app
