#pragma once
// The game's sound on the desktop. The engine only keeps each AudioSource's
// state; after every frame the player compares it with the last frame and
// starts or stops our synthesised clips to match, under the audio listener's
// pause and volume.
#include <cstdint>
#include <unordered_map>

#include "frontend/mixer.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace frontend {

/// Plays what the run's AudioSources ask for through an SDL audio device.
class SoundPlayer {
  public:
    /// With `open_device` false (muted, tests) it follows the sources without a
    /// sound. When the device cannot be opened it says so in one line on
    /// standard error and goes on silent.
    explicit SoundPlayer(bool open_device);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Follows the sources and the listener; call once after every frame.
    void update(engine::Engine& engine);
    /// Holds every sound while the game is covered (a full-screen ad), whatever
    /// the listener says; the sounds go on where they were once released.
    void hold(bool on);
    /// An audio device is open (not muted, and SDL could open one).
    bool has_device() const { return device_ != 0; }
    /// The clips sounding now (what the mixer holds), for tests and the inspector.
    std::vector<const Clip*> sounding() const;
    /// Mixes as the device would; only for a player without a device.
    void mix(float* out, int frames) { mixer_.mix(out, frames); }

  private:
    struct Seen {
        int play_count = 0;
        bool playing = false;
        long frame = 0;
    };
    static void callback(void* self, std::uint8_t* stream, int bytes);
    void follow(const engine::AudioSource& source);

    Mixer mixer_;
    std::uint32_t device_ = 0;
    bool audio_subsystem_ = false;
    std::unordered_map<const engine::AudioSource*, Seen> seen_;
    long frame_ = 0;
    bool held_ = false;
    bool listener_paused_ = false;
};

}  // namespace frontend
