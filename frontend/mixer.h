#pragma once
// Mixes the voices that are sounding into one mono stream. Plain data: the
// sound player guards it with the audio device's lock, and tests call it directly.
#include <cstdint>
#include <vector>

#include "frontend/synth.h"

namespace frontend {

/// Voices keyed by who started them; at most one voice per key.
class Mixer {
  public:
    static constexpr float kMinRate = 0.25f, kMaxRate = 4.0f;

    /// Starts `clip` from its beginning for `key`, replacing what `key` was playing; `rate` is
    /// the playback speed (2: twice as fast and an octave higher).
    void play(std::uintptr_t key, const Clip* clip, float gain, bool loop, float rate = 1);
    /// Silences what `key` is playing.
    void stop(std::uintptr_t key);
    /// The volume (0..1) of what `key` is playing.
    void set_gain(std::uintptr_t key, float gain);
    /// The playback speed of what `key` is playing, kept within kMinRate .. kMaxRate.
    void set_rate(std::uintptr_t key, float rate);
    /// Whether `key` has a voice sounding.
    bool playing(std::uintptr_t key) const;
    /// The clips sounding now, in the order they were started.
    std::vector<const Clip*> sounding() const;

    /// While paused, the mix is silence and no voice moves on.
    void set_paused(bool paused) { paused_ = paused; }
    /// Gain over every voice (the audio listener's volume).
    void set_master(float gain) { master_ = gain; }

    /// Writes the next `frames` samples to `out`; finished voices go.
    void mix(float* out, int frames);

  private:
    struct Voice {
        std::uintptr_t key;
        const Clip* clip;
        double position;  // in samples of the clip; a rate other than 1 moves it by fractions
        float gain;
        bool loop;
        float rate;
    };
    std::vector<Voice> voices_;
    bool paused_ = false;
    float master_ = 1.0f;
};

}  // namespace frontend
