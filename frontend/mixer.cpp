/*
 * Holds the sounding voices in a list and sums them, sample by sample, into a caller's buffer.
 * Each mix moves the voices on and drops one-shot ones that have run out. Clips are held by
 * pointer, so they must outlive their voices.
 */
#include "frontend/mixer.h"

#include <algorithm>

namespace frontend {

void Mixer::play(std::uintptr_t key, const Clip* clip, float gain, bool loop) {
    // Stopping first keeps one voice per key, so a null or empty clip just silences the key.
    // Refusing empty clips matters to mix, which reads sample 0 right after a loop wraps.
    stop(key);
    if (!clip || clip->samples.empty()) return;
    voices_.push_back({key, clip, 0, gain, loop});
}

void Mixer::stop(std::uintptr_t key) {
    std::erase_if(voices_, [key](const Voice& v) { return v.key == key; });
}

void Mixer::set_gain(std::uintptr_t key, float gain) {
    for (Voice& v : voices_)
        if (v.key == key) v.gain = gain;
}

bool Mixer::playing(std::uintptr_t key) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [key](const Voice& v) { return v.key == key; });
}

std::vector<const Clip*> Mixer::sounding() const {
    std::vector<const Clip*> out;
    for (const Voice& v : voices_) out.push_back(v.clip);
    return out;
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + std::max(frames, 0), 0.0f);
    if (paused_) return;
    const float master = std::clamp(master_, 0.0f, 1.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const float gain = std::clamp(v.gain, 0.0f, 1.0f) * master;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * gain;
        }
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
    // Clamped only after summing: two voices at 0.8 give 1.6, cut to 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
