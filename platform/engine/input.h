#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key { Escape, Up, Down, Left, Right, W, A, S, D, Space, Return, F1, Count };

/// "escape", "up", "w", ... as the run script and the window name keys.
std::optional<Key> key_from_name(std::string_view name);
std::string_view key_name(Key key);

/// Keyboard state and the named axes of the on-screen controls. The host sets
/// what is held; the engine turns that into "went down this frame" at the
/// start of each frame.
class Input {
  public:
    /// Host side: the key is held (true) or released (false) from now on.
    void set_key(Key key, bool held) { next_[index(key)] = held; }
    /// Host side: a key tapped between frames counts as down in the next frame
    /// even if released before it.
    void tap_key(Key key) { tapped_[index(key)] = true; }
    /// Host side: an on-screen control's value ("Vertical", "Horizontal", "Brake").
    void set_axis(const std::string& name, float value) { axes_[name] = value; }

    bool get_key(Key key) const { return held_[index(key)] || down_[index(key)]; }
    bool get_key_down(Key key) const { return down_[index(key)]; }
    float axis(const std::string& name) const;

    /// Engine side, once per frame before anything reads input.
    void begin_frame();

  private:
    static size_t index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> next_{};
    std::array<bool, kKeys> tapped_{};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
