#include "platform/engine/input.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "escape", "up", "down", "left", "right", "w", "a", "s", "d", "space", "return", "f1"};
}

std::optional<Key> key_from_name(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view key_name(Key key) {
    return kNames[static_cast<size_t>(key)];
}

float Input::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::begin_frame() {
    // A tap is a press and release between two frames: down in this frame, not held after it.
    for (size_t i = 0; i < kKeys; ++i) {
        down_[i] = tapped_[i] || (next_[i] && !held_[i]);
        held_[i] = next_[i];
        tapped_[i] = false;
    }
}

}  // namespace engine
