#pragma once
// The kinds and places of the native ad panel, and the identifier chain: each
// kind tries up to three placement identifiers in turn (custom, plain, "All"),
// the panel's `check1` and `check2` telling which step it is at.
#include <optional>
#include <string>

/// The kind of native ad a panel shows (`nativetype`).
enum class NativeAdtype {
    Simple = 0,
    Splashloading = 1,
    Panel = 2,
    StartSplash = 3,
    Levelloading = 4,
    Exit = 5,
    Success = 6,
    Fail = 7,
    Pause = 8,
    FullScreen = 9,
};

/// Where a panel sits (`Adplace`); 4 to 9 are the in-game panels.
enum class Adplacementtype {
    SplashLeft = 0,
    SplashRight = 1,
    LoadingLeft = 2,
    LoadingRight = 3,
    Pause = 4,
    Success = 5,
    Fail = 6,
    Exit = 7,
    CommericalBreak = 8,
    TimeUp = 9,
    FullScreen = 10,
};

namespace native_panel {

/// A pause, success, fail, exit, commercial-break or time-up panel.
bool is_in_game(Adplacementtype place);

/// The identifier `kind` loads at the step `check1` and `check2` name (step 1: both clear,
/// step 2: `check1` only, step 3: both); nothing where the panel keeps the identifier it
/// has. Identifiers the configuration has not given read as "".
std::optional<std::string> chain_id(NativeAdtype kind, bool check1, bool check2);

/// Whether the configuration lets the Audience Network ad be tried for `kind` (Panel,
/// StartSplash, Levelloading, Exit, Success, Fail, Pause; the others are decided elsewhere).
bool kind_allowed(NativeAdtype kind);

/// The native placement number a panel's tag names: "Loading" 5, "Splash" 6, "Panal" 7,
/// anything else 5.
int placement_of_tag(const std::string& tag);

}  // namespace native_panel
