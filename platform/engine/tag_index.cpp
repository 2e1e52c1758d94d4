/*
 * Keeps a list of objects per tag and sorts it only on demand. Adding and removing edit the list
 * and take a new stamp; a lookup checks the list's ordered flag and move count, and rebuilds scene
 * order when either is out of date. The order is worked out afresh from each object's position in
 * the tree, so no positions are kept between lookups.
 */
#include "platform/engine/tag_index.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace engine {

void TagIndex::add(const std::string& tag, GameObject* object) {
    Members& m = entry(tag);
    m.objects.push_back(object);
    m.stamp = next_stamp();
    // A lone member is in order by itself; with more, the new one sits at the end, wherever it
    // belongs in the tree.
    if (m.objects.size() > 1) m.ordered = false;
}

void TagIndex::remove(const std::string& tag, GameObject* object) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return;
    // Erasing keeps the others' order.
    if (std::erase(it->second.objects, object) > 0) it->second.stamp = next_stamp();
}

// Returns a copy, so later changes to the index leave the caller's list alone. An unknown tag
// gives an empty list and makes no entry.
std::vector<GameObject*> TagIndex::find(std::string_view tag, const SceneRank& rank) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return {};
    return objects(it->second, rank);
}

TagIndex::Members& TagIndex::entry(std::string_view tag) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) it = tags_.emplace(std::string(tag), Members{}).first;
    return it->second;
}

const std::vector<GameObject*>& TagIndex::objects(Members& m, const SceneRank& rank) {
    if (!m.ordered || m.moves != moves_) {
        put_in_order(m.objects, rank);
        m.ordered = true;
        m.moves = moves_;
        m.stamp = next_stamp();
    }
    return m.objects;
}

std::uint64_t TagIndex::next_stamp() {
    // Engines of several simulated sessions run on threads of their own.
    static std::atomic<std::uint64_t> counter{0};
    // Only uniqueness matters, so relaxed order is enough. The first stamp is 1, which leaves 0 to
    // entries never changed.
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Child 1 of root 2 in the scene ranked 0 gets the key {0, 2, 1}. Its root has {0, 2}, a prefix,
// which sorts first, so parents precede children.
void TagIndex::put_in_order(std::vector<GameObject*>& objects, const SceneRank& rank) {
    if (objects.size() < 2) return;
    // Each object's place as the scene's rank, then the child index at every level from its
    // root down; comparing these lexicographically is the depth-first order.
    std::vector<std::pair<std::vector<std::size_t>, GameObject*>> keyed;
    keyed.reserve(objects.size());
    for (GameObject* o : objects) {
        std::vector<std::size_t> key;
        const GameObject* node = o;
        for (; node->parent(); node = node->parent()) {
            const auto& siblings = node->parent()->children();
            auto at = std::find_if(siblings.begin(), siblings.end(),
                                   [node](auto& s) { return s.get() == node; });
            key.push_back(static_cast<std::size_t>(at - siblings.begin()));
        }
        const Scene* scene = node->scene();
        std::size_t root_at = 0;
        if (scene) {
            const auto& roots = scene->roots();
            root_at =
                static_cast<std::size_t>(std::find_if(roots.begin(), roots.end(),
                                                      [node](auto& r) { return r.get() == node; }) -
                                         roots.begin());
        }
        key.push_back(root_at);
        key.push_back(rank(scene));
        // The walk went upward, so the key was gathered from the object's own level to the scene.
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), o);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i] = keyed[i].second;
}

}  // namespace engine
