#pragma once
// The game's sounds, made in code so the desktop build needs no sound files:
// a click, a door chime, a mission-complete arpeggio and a music loop.
#include <string>
#include <vector>

namespace frontend {

/// Samples per second of every clip and of the mixer.
inline constexpr int kSampleRate = 44100;

/// The sounds the front end can make.
enum class ClipId { Click, DoorChime, MissionComplete, Music };

/// Mono samples in -1 .. 1 at kSampleRate.
struct Clip {
    std::vector<float> samples;
};

/// The clip, synthesised on first use and kept for the process.
const Clip& clip(ClipId id);

/// Which of our clips stands for a game AudioSource, from its object's name and its clip name.
ClipId clip_for(const std::string& object_name, const std::string& clip_name);

}  // namespace frontend
