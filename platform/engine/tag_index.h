#pragma once
// The active objects of each tag, so that a tag lookup costs the objects carrying the tag rather
// than a walk of every object. An object is listed under its tag exactly while it is active in
// the hierarchy; GameObject reports every change of either.
//
// Answers come in scene order (the loaded scenes in order, then the keep-alive objects; depth
// first within each, parents before children, siblings in order), as the walk gave them. The
// members of a tag are put in that order only when asked after a change: a new or returning
// member, or an object moved to another place in the tree.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class TagIndex {
  public:
    /// The rank of a root's scene in scene order; ranks are compared, never stored.
    using SceneRank = std::function<std::size_t(const Scene*)>;

    void add(const std::string& tag, GameObject* object);
    void remove(const std::string& tag, GameObject* object);
    /// Something moved within the tree: every tag's order is checked again when next asked.
    void moved() { ++moves_; }
    std::vector<GameObject*> find(std::string_view tag, const SceneRank& rank);

    struct Members {
        std::vector<GameObject*> objects;
        bool ordered = true;
        std::uint64_t moves = 0;  // moves_ when last put in order
        // Taken from one counter of the process at every change of the list or its order, so
        // an equal stamp means the same list even across engines.
        std::uint64_t stamp = 0;
    };
    /// The entry of `tag`, made if new; it stays where it is for the index's life, so a caller
    /// may keep it and skip the name lookup.
    Members& entry(std::string_view tag);
    /// The members of `entry`, put in order first if needed.
    const std::vector<GameObject*>& objects(Members& entry, const SceneRank& rank);

  private:
    static std::uint64_t next_stamp();
    static void put_in_order(std::vector<GameObject*>& objects, const SceneRank& rank);

    std::map<std::string, Members, std::less<>> tags_;
    std::uint64_t moves_ = 0;
};

}  // namespace engine
