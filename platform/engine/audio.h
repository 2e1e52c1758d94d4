#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

/// The audio listener's global state.
struct AudioListenerState {
    bool paused = false;
    float volume = 1.0f;
};

/// A sound source. The engine keeps its state; the front end plays the clip.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string clip_name, bool looping = false)
        : clip(std::move(clip_name)), loop(looping) {}
    std::string clip;
    bool loop = false;
    bool play_on_show = false;
    float volume = 1.0f;
    /// Playback speed of the clip: 1 as made, 2 twice as fast and an octave higher.
    float pitch = 1.0f;

    /// Starts the clip from the beginning (also when it is already playing).
    void play();
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    /// Times play() was called: each call restarts the clip.
    int play_count() const { return play_count_; }
    void when_shown() override {
        if (play_on_show) play();
    }
    void when_hidden() override { playing_ = false; }

  private:
    bool playing_ = false;
    int play_count_ = 0;
};

/// An animator: its state is the enabled flag and float parameters.
class Animator : public Component {
  public:
    void set_float(const std::string& name, float value);
    float get_float(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
