#pragma once
// The cross-promotion icons cached in the persistent data folder: one file per
// promoted app, named by its package name followed by ".png", holding exactly
// the bytes the server sent. The package name comes from a downloaded
// configuration, so it is checked before it names a file: it must stay a plain
// file name inside the data folder.
#include <string>

/// Names of the cross-promotion icon cache files.
class IconCache {
  public:
    /// True when `package` can safely name a cache file: not empty, no "..", and only
    /// letters, digits, ".", "_" and "-" (so no "/" or "\").
    static bool is_safe_name(const std::string& package);
    /// The cache file of `package`: the persistent data folder, "/", `package`, ".png".
    static std::string icon_path(const std::string& package);
};
