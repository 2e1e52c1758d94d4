#pragma once
// Answers to lookups by path, kept until the tree changes. The simulated player and the input
// step look the same few buttons and panels up every frame, and a walk costs a name compare
// per object passed; the tree itself changes only a few times a session. Everything a path
// lookup depends on (a name, a child added or taken away, a root moving between scenes, an
// object queued for destruction, a scene loaded or unloaded) reports `changed()`, which drops
// every kept answer, "not found" included.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GameObject;

class PathCache {
  public:
    void changed() { ++version_; }
    /// Moves on at every change.
    std::uint64_t version() const { return version_; }

    /// The kept answer for `path`, or the one `walk(path)` gives (then kept).
    template <class Walk>
    GameObject* find(std::string_view path, Walk&& walk) {
        if (kept_at_ != version_) {
            found_.clear();
            kept_at_ = version_;
        }
        if (auto it = found_.find(path); it != found_.end()) return it->second;
        GameObject* hit = walk(path);
        // Paths built on the fly must not grow the table without bound.
        if (found_.size() >= kMostKept) found_.clear();
        found_.emplace(std::string(path), hit);
        return hit;
    }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    static constexpr std::size_t kMostKept = 512;

    std::unordered_map<std::string, GameObject*, Hash, std::equal_to<>> found_;
    std::uint64_t version_ = 0;
    std::uint64_t kept_at_ = 0;
};

}  // namespace engine
