#pragma once
// The window's half of busgame lives in a module of its own (SDL, its audio
// and GL libraries come with it), so a headless run never loads them. The
// program opens the module only for `play` or for the first screenshot; the
// module takes every engine and app symbol from the program itself.
#include <functional>
#include <string>

#include "app/commands.h"

namespace engine {
class Engine;
}

namespace cli {

/// What the module hands the program. The layout is shared by both sides of one
/// build only; `version` catches a module left over from another build.
struct WindowModule {
    int version;
    int (*play_window)(const app::PlayOptions& options);
    std::function<std::string(const std::string& file)> (*screenshot_hook)(engine::Engine& engine);
    std::function<std::string(const std::string& file)> (*screen_dump_hook)(engine::Engine& engine);
};

inline constexpr int kWindowModuleVersion = 2;
/// The module's file name; it sits next to the program or in ../lib/busgame.
inline constexpr const char* kWindowModuleFile = "busgame-window.so";
/// The one symbol the module exports for the program.
inline constexpr const char* kWindowModuleEntry = "busgame_window_module";

/// Opens the module once per process; nullptr (and why in `error`) when it is
/// missing or cannot be loaded (no SDL on this machine).
const WindowModule* load_window_module(std::string* error);

}  // namespace cli
