#pragma once
// The cross-promotion cache in the persistent data folder, shared by the GIF
// cache, the icon widgets and the full-screen house ad. All files lie directly
// in the folder; a file's name is the promoted app's package name followed by
// a fixed part:
//   <package>_gif_<n>.png   frame n of a decoded GIF, as PNG
//   <package>_gif_.txt      the GIF's metadata text
//   <package>.png           the icon, the bytes the server sent
//   <package>%fullinster.png  the full-screen image, the bytes the server sent
// Package names come from a downloaded configuration, so every name is checked
// before it names a file (IconCache::is_safe_name): a name that fails names
// nothing, and nothing outside the folder is ever touched.
#include <optional>
#include <string>

namespace platform {
class Files;
}

/// Names and housekeeping of the cross-promotion cache files.
class CrossPromoCache {
  public:
    /// The GIF key: between the package name and the frame number.
    static constexpr const char* kGifKey = "_gif_";
    /// The texture extension of every cached picture, whatever its format.
    static constexpr const char* kTextureExtention = ".png";
    /// The name part of the full-screen house images.
    static constexpr const char* kFullinsterKey = "%fullinster";

    /// Whether `package` may name cache files.
    static bool is_safe_name(const std::string& package);
    /// Folder, "/", package, "_gif_"; nullopt for an unsafe name.
    static std::optional<std::string> gif_prefix(const std::string& package);
    /// The file of GIF frame `n`; nullopt for an unsafe name.
    static std::optional<std::string> gif_frame_path(const std::string& package, int n);
    /// The GIF's metadata file; nullopt for an unsafe name.
    static std::optional<std::string> gif_metadata_path(const std::string& package);
    /// The icon file; nullopt for an unsafe name.
    static std::optional<std::string> icon_path(const std::string& package);
    /// The full-screen image file; nullopt for an unsafe name.
    static std::optional<std::string> fullinster_path(const std::string& package);

    /// Removes every file of the GIF of `package` (frames and metadata) and nothing else;
    /// returns how many went.
    static int remove_gif_files(platform::Files& files, const std::string& package);

    /// The run's file service; throws std::logic_error when the run has none.
    static platform::Files& files();
};
