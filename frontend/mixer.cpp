/*
 * Keeps a list of voices and adds them sample by sample into a mono buffer. Each voice holds a
 * fractional position that advances by its rate, so speed and pitch change together. Clips are
 * borrowed, not copied: each must outlive its voice.
 */
#include "frontend/mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

// std::clamp would let a NaN through, and it would then spoil the voice's position, so a rate that
// is not finite becomes 1.
float clamp_rate(float rate) {
    return std::isfinite(rate) ? std::clamp(rate, Mixer::kMinRate, Mixer::kMaxRate) : 1.0f;
}

}  // namespace

void Mixer::play(std::uintptr_t key, const Clip* clip, float gain, bool loop, float rate) {
    stop(key);
    // The old voice is already gone here, so playing a null or empty clip just silences the key.
    // mix relies on voices having at least one sample.
    if (!clip || clip->samples.empty()) return;
    voices_.push_back({key, clip, 0, gain, loop, clamp_rate(rate)});
}

void Mixer::stop(std::uintptr_t key) {
    std::erase_if(voices_, [key](const Voice& v) { return v.key == key; });
}

void Mixer::set_gain(std::uintptr_t key, float gain) {
    for (Voice& v : voices_)
        if (v.key == key) v.gain = gain;
}

void Mixer::set_rate(std::uintptr_t key, float rate) {
    for (Voice& v : voices_)
        if (v.key == key) v.rate = clamp_rate(rate);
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
        const double size = static_cast<double>(s.size());
        const float gain = std::clamp(v.gain, 0.0f, 1.0f) * master;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) break;
                // Keeps the overshoot, so a loop stays in step: in a clip of 100 samples, position
                // 101.5 becomes 1.5.
                v.position = std::fmod(v.position, size);
            }
            // Between two samples, the straight line through them; a loop's last sample leads
            // back to its first.
            const size_t at = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            const size_t next = at + 1 < s.size() ? at + 1 : (v.loop ? 0 : at);
            out[i] += (s[at] + (s[next] - s[at]) * frac) * gain;
            v.position += v.rate;
        }
    }
    // Finished voices are removed only after the loop over voices_, since erasing inside it would
    // invalidate its iterators.
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->samples.size());
    });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
