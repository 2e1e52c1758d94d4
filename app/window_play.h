#pragma once
#include "app/commands.h"

namespace app {

/// What play_window returns when no window can be opened.
inline constexpr int kNoDisplay = 3;

/// `busgame play`: plays in a window (built with the frontend library). Returns
/// the process exit status, or 3 when no window can be opened (no display), so
/// the caller can play headless instead.
int play_window(const PlayOptions& options);

}  // namespace app
