#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// File access and the two folders the game knows: the shipped streaming
/// assets (read only) and the persistent data folder (the only place written).
class Files {
  public:
    virtual ~Files() = default;
    virtual std::string streaming_assets_path() const = 0;
    virtual std::string persistent_data_path() const = 0;
    virtual std::optional<std::string> read(const std::string& path) = 0;
    /// Refuses (returns false) any path outside the persistent data folder.
    virtual bool write(const std::string& path, const std::string& bytes) = 0;
    virtual bool exists(const std::string& path) = 0;
    /// Creates the folder and its parents; only inside the persistent data folder.
    virtual bool make_dirs(const std::string& path) = 0;
    virtual bool remove(const std::string& path) = 0;
    /// Names (not paths) of the entries of a folder, sorted.
    virtual std::vector<std::string> list(const std::string& folder) = 0;
};

}  // namespace platform
