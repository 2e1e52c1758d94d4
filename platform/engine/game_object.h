#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Engine;
class Scene;

/// A scene object: a named node with a tag, an active flag, a transform and
/// components. Parents own their children; scenes own their root objects.
///
/// The transform is kept local to the parent. World values compose position,
/// yaw and scale down the chain; pitch and roll are carried but not composed
/// (the world is top-down). The world position, angles and facing are worked out when first
/// read after a change and kept: every change of a local value, and every move to another
/// parent, marks the object and everything below it for working out again.
class GameObject {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    /// Path from the scene root: "Main_Menu/MenuPanel/Play".
    std::string path() const;

    bool active_self() const { return active_self_; }
    /// Shown, and every parent shown.
    bool active_in_hierarchy() const;
    /// Shows or hides the object; runs when_shown / when_hidden below it
    /// wherever activity changes.
    void set_active(bool active);

    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(size_t index) const;
    /// Creates a child object (active). Its components wake as they are added
    /// when the parent is already live; in a scene builder they wake with the scene.
    GameObject& create_child(std::string name);
    /// Moves this object under `new_parent` (nullptr: stays where it is),
    /// keeping its world pose.
    void set_parent(GameObject* new_parent);
    /// The descendant at a relative path ("Panel/Play"), or nullptr.
    GameObject* find(std::string_view relative_path) const;

    // Transform.
    Vec3 position() const {
        if (world_stale_) refresh_world();
        return world_position_;
    }
    void set_position(Vec3 world);
    Vec3 euler_angles() const {
        if (world_stale_) refresh_world();
        return world_euler_;
    }
    void set_euler_angles(Vec3 world_degrees);
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        moved();
    }
    Vec3 local_euler_angles() const { return local_euler_; }
    void set_local_euler_angles(Vec3 e) {
        local_euler_ = e;
        moved();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        moved();
    }
    Vec3 lossy_scale() const;
    /// Facing in the ground plane (from the world yaw).
    Vec3 forward() const {
        if (world_stale_) refresh_world();
        if (!forward_known_) {
            world_forward_ = yaw_forward(world_turn());
            forward_known_ = true;
        }
        return world_forward_;
    }
    /// Turns the object about the vertical axis to face `target`.
    void look_at(Vec3 target);
    void set_pose(const Pose& pose) {
        set_position(pose.position);
        set_euler_angles(pose.euler);
    }

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// The first component of type T (or derived), or nullptr.
    template <class T>
    T* get_component() const {
        // The game asks the same objects for the same types every frame; the answer, found
        // by a dynamic_cast down the list, changes only when a component is added or destroyed.
        const std::type_info* type = &typeid(T);
        for (const Found& f : found_)
            if (f.type == type) return static_cast<T*>(f.component);
        T* hit = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                hit = t;
                break;
            }
        found_.push_back({type, const_cast<void*>(static_cast<const void*>(hit))});
        return hit;
    }
    template <class T>
    T* get_component_in_children() const {
        if (auto* t = get_component<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->get_component_in_children<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return *engine_; }
    bool is_destroyed() const { return destroy_queued_; }
    /// Whether the object has joined the running world (its scene finished building).
    bool is_live() const { return live_; }

  private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void adopt(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> release_child(GameObject* child);
    void refresh_activity(bool parent_active);
    /// Marks the kept world values of this object and everything below it as out of date. An
    /// object marked has everything below it marked too, so the walk stops there.
    void moved() {
        if (!world_stale_) mark_moved();
    }
    void mark_moved();
    void refresh_world() const;
    /// The turn of the world yaw, and of its opposite (from the world into this object's
    /// frame), for a fresh world pose. Each is worked out again only when the yaw it was
    /// worked out for changes (compared bit for bit: -0 turns otherwise than +0).
    YawTurn world_turn() const { return kept(turn_, world_euler_.y); }
    YawTurn world_unturn() const { return kept(unturn_, -world_euler_.y); }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_ = false;  // active in hierarchy, as last refreshed (live objects only)
    bool live_ = false;
    bool destroy_queued_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 local_position_;
    Vec3 local_euler_;
    Vec3 local_scale_{1, 1, 1};
    // World values kept since the last change (see moved()).
    mutable Vec3 world_position_;
    mutable Vec3 world_euler_;
    mutable Vec3 world_forward_;
    // Answers of get_component since the list of live components last changed.
    struct Found {
        const std::type_info* type;
        void* component;  // a T*, or nullptr
    };
    mutable std::vector<Found> found_;
    mutable bool world_stale_ = true;
    mutable bool forward_known_ = false;
    struct KeptTurn {
        std::uint32_t yaw_bits = 0;
        bool known = false;
        YawTurn turn;
    };
    mutable KeptTurn turn_, unturn_;
    // Asked for every child's pose: the check stays inline, the sine and cosine do not.
    static YawTurn kept(KeptTurn& k, float yaw) {
        if (k.known && k.yaw_bits == std::bit_cast<std::uint32_t>(yaw)) return k.turn;
        return work_out(k, yaw);
    }
    static YawTurn work_out(KeptTurn& k, float yaw);
};

}  // namespace engine
