#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {

/// A loaded scene: its name, build index and root objects.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int build_index)
        : engine_(engine), name_(std::move(name)), build_index_(build_index) {}

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    /// Creates a root object. In a scene builder it wakes with the scene.
    GameObject& create(std::string name);
    /// The object at a path whose first segment is a root's name.
    GameObject* find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  private:
    friend class Engine;
    friend class GameObject;
    void adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> release(GameObject* root);

    Engine& engine_;
    std::string name_;
    int build_index_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Builds a scene's objects, components and wiring.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
