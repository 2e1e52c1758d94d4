/*
 * Tests package names against a small character set and builds cache paths from them. icon_path
 * joins its parts without checking, so is_safe_name has to be asked first.
 */
#include "ads/startup/icon_cache.h"

#include "platform/engine/runtime.h"

bool IconCache::is_safe_name(const std::string& package) {
    if (package.empty() || package.find("..") != std::string::npos) return false;
    for (const char c : package) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string IconCache::icon_path(const std::string& package) {
    return engine::Application::persistent_data_path() + "/" + package + ".png";
}
