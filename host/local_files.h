#pragma once
// platform::Files on the local file system. Reads go anywhere; every change (write, make_dirs,
// remove) is confined to the persistent data folder: the path is normalised, its existing part
// resolved through symlinks, and refused unless the result lies inside the data folder's own
// resolved path. The check and the change are not atomic, so a folder swapped for a symlink in
// between (by someone who can already write there) is not caught.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace host {

class LocalFiles final : public platform::Files {
  public:
    /// `streaming_assets`: the shipped, read-only assets folder. `persistent_data`: the one
    /// folder the game may change; created if missing (throws std::runtime_error if it cannot
    /// be), and cleared of the temporaries that writers killed before their rename left in it
    /// (writer_temp_files.h). Relative folders are taken from the current directory.
    LocalFiles(const std::string& streaming_assets, const std::string& persistent_data);

    /// The assets folder, absolute, without a trailing slash.
    std::string streaming_assets_path() const override;
    /// The data folder, absolute, without a trailing slash.
    std::string persistent_data_path() const override;
    /// The bytes of a regular file: any absolute path, or "file:///abs/path"; std::nullopt when
    /// missing, not a regular file or unreadable.
    std::optional<std::string> read(const std::string& path) override;
    /// Replaces the file at `path` inside the data folder with `bytes`, atomically (a reader
    /// sees the old or the new file, never a part). The parent folder must exist. False when
    /// refused or failed.
    bool write(const std::string& path, const std::string& bytes) override;
    /// True when anything (file, folder, ...) is at `path`.
    bool exists(const std::string& path) override;
    /// Creates `path` and its parents inside the data folder; true if it is a folder afterwards.
    bool make_dirs(const std::string& path) override;
    /// Removes a file, or a folder with all it holds, inside the data folder (never the data
    /// folder itself; a symlink is removed, not followed). False when refused, missing or failed.
    bool remove(const std::string& path) override;
    /// Names of the entries of `folder`, sorted; empty when it is not a readable folder.
    std::vector<std::string> list(const std::string& folder) override;

  private:
    /// Where `path` leads if it stays inside the data folder; `follow_last` resolves a symlink
    /// in the last component too (for operations that act through it).
    std::optional<std::filesystem::path> confine(const std::string& path, bool follow_last) const;

    std::filesystem::path assets_;
    std::filesystem::path data_;           // as given, made absolute and normal
    std::filesystem::path data_resolved_;  // with symlinks resolved, for containment checks
};

}  // namespace host
