#pragma once
// The game's sounds, made in code so the desktop build needs no sound files:
// a click, a door chime, a mission-complete arpeggio, a music loop, the bus's
// engine (a loop the player plays faster with the bus's speed), its doors, its
// indicator and a crash. Every clip is brought to its level of one table when
// it is made, so no sound drowns another: the effects sit together, the music
// and the engine under them.
#include <string>
#include <vector>

namespace frontend {

/// Samples per second of every clip and of the mixer.
inline constexpr int kSampleRate = 44100;

/// The sounds the front end can make.
enum class ClipId {
    Click,
    DoorChime,
    MissionComplete,
    Music,
    Engine,
    DoorOpen,
    DoorClose,
    Indicator,
    Crash,
};

/// Mono samples in -1 .. 1 at kSampleRate.
struct Clip {
    std::vector<float> samples;
};

/// The clip, synthesised on first use and kept for the process.
const Clip& clip(ClipId id);

/// Whether the clip is made to loop seamlessly (its source's loop flag loops it).
bool loops(ClipId id);

/// The level a clip is made at: the RMS, in dB below full scale, of its loudest 100 ms.
float level_db(ClipId id);

/// The RMS in dB below full scale of the loudest 100 ms of `samples` (-120 for silence).
float loudest_db(const std::vector<float>& samples);

/// Which of our clips stands for a game AudioSource: by its clip name, or by its object's name
/// when it names no clip.
ClipId clip_for(const std::string& object_name, const std::string& clip_name);

}  // namespace frontend
