/*
 * Keeps playback state and named animator floats as plain data. Setting a known name overwrites
 * its value, and reading an unset one gives 0.
 */
#include "platform/engine/audio.h"

namespace engine {

void AudioSource::play() {
    playing_ = true;
    ++play_count_;
}

void Animator::set_float(const std::string& name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(name, value);
}

float Animator::get_float(const std::string& name) const {
    for (auto& [n, v] : floats_)
        if (n == name) return v;
    return 0;
}

}  // namespace engine
