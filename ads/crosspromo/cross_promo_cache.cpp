/*
 * Builds the paths of a package's cached pictures and deletes the files of a GIF as a group. Each
 * path builder checks the name first and puts the persistent data folder in front only when it
 * passes, so callers must handle nullopt. The removal recognises files by the same key and
 * extension that the builders write, so a change to the naming has to be made on both sides.
 */
#include "ads/crosspromo/cross_promo_cache.h"

#include <cctype>

#include "ads/startup/icon_cache.h"
#include "ads/sdk/shipped_files.h"
#include "platform/engine/runtime.h"
#include "platform/files.h"

namespace {

std::string folder() {
    return engine::Application::persistent_data_path() + "/";
}

// "<digits>.png" or ".txt": what follows "<package>_gif_" in the GIF's own files.
bool is_gif_file_suffix(const std::string& rest) {
    if (rest == ".txt") return true;
    const std::string ext = CrossPromoCache::kTextureExtention;
    // The "<=" demands at least one character before the extension, so a bare ".png" is not taken
    // for a frame.
    if (rest.size() <= ext.size() || rest.compare(rest.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    // For "12.png" only "1" and "2" are tested and the name is accepted; "x1.png" fails on "x".
    // The cast is needed because isdigit is undefined for negative char values.
    for (std::size_t i = 0; i + ext.size() < rest.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

}  // namespace

bool CrossPromoCache::is_safe_name(const std::string& package) {
    return IconCache::is_safe_name(package);
}

std::optional<std::string> CrossPromoCache::gif_prefix(const std::string& package) {
    if (!is_safe_name(package)) return std::nullopt;
    return folder() + package + kGifKey;
}

// Expects n to be zero or more: -1 would give "-1.png" after the key, which the digit test in
// remove_gif_files does not recognise.
std::optional<std::string> CrossPromoCache::gif_frame_path(const std::string& package, int n) {
    auto prefix = gif_prefix(package);
    if (!prefix) return std::nullopt;
    return *prefix + std::to_string(n) + kTextureExtention;
}

std::optional<std::string> CrossPromoCache::gif_metadata_path(const std::string& package) {
    auto prefix = gif_prefix(package);
    if (!prefix) return std::nullopt;
    return *prefix + ".txt";
}

std::optional<std::string> CrossPromoCache::icon_path(const std::string& package) {
    if (!is_safe_name(package)) return std::nullopt;
    return folder() + package + kTextureExtention;
}

std::optional<std::string> CrossPromoCache::fullinster_path(const std::string& package) {
    if (!is_safe_name(package)) return std::nullopt;
    return folder() + package + kFullinsterKey + kTextureExtention;
}

int CrossPromoCache::remove_gif_files(platform::Files& files, const std::string& package) {
    if (!is_safe_name(package)) return 0;
    const std::string start = package + kGifKey;
    int removed = 0;
    for (const std::string& name : files.list(engine::Application::persistent_data_path())) {
        // The prefix alone is not enough. For package "a", the file "a_gif_b_gif_1.png" also
        // starts with "a_gif_", but its rest "b_gif_1.png" is no frame number, so the file stays.
        if (name.compare(0, start.size(), start) != 0) continue;
        if (!is_gif_file_suffix(name.substr(start.size()))) continue;
        // Only removals that succeed are counted, so the result can be lower than the number of
        // matching files.
        removed += files.remove(folder() + name) ? 1 : 0;
    }
    return removed;
}

platform::Files& CrossPromoCache::files() {
    return ShippedFiles::files();
}
