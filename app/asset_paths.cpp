/*
 * Picks the folders the program reads its assets from and keeps its data in, trying candidates in
 * a fixed order. Candidates other than the environment override count as assets only if they hold
 * settings.json.
 */
#include "app/asset_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace app {
namespace {
fs::path executable_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool looks_like_assets(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p / "settings.json", ec);
}
}  // namespace

std::string find_assets_dir() {
    if (const char* env = std::getenv("BUSGAME_ASSETS"); env && *env) return env;
    fs::path exe = executable_dir();
    if (!exe.empty()) {
        // The parent is taken a second time to leave the program's own folder: /opt/bus/bin/game
        // gives /opt/bus/bin, then /opt/bus as the prefix.
        fs::path installed = exe.parent_path() / BUSGAME_INSTALL_ASSETS;
        if (looks_like_assets(installed)) return installed.string();
    }
    if (looks_like_assets(BUSGAME_SOURCE_ASSETS)) return BUSGAME_SOURCE_ASSETS;
    return "";
}

std::string default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "busgame").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local/share/busgame").string();
    return (fs::temp_directory_path() / "busgame").string();
}

}  // namespace app
