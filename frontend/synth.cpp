/*
 * Mixes decaying sine tones into four mono clips and picks which of them suits a game sound by
 * keywords in its names. The make functions place notes through add_tone, which adds to the buffer
 * instead of overwriting it, so overlapping notes sound together. The first call of clip builds
 * the whole set into a static array, and later calls return references into it. Choosing an id
 * with clip_for synthesises nothing.
 */
#include "frontend/synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace frontend {
namespace {

constexpr double kTau = 6.283185307179586;

// Equal temperament around note 69 at 440 Hz: twelve steps up double the pitch, so 81 gives 880
// Hz.
double note_hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The cast drops the fraction: 0.035 s is 1543.5 samples and gives 1543.
size_t samples_of(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

// A bell-like tone: a few partials under a fast attack and an exponential decay.
void add_tone(std::vector<float>& out, double start_s, double length_s, double hz, float gain,
              double decay_per_s, bool bright = true) {
    // The buffer grows with silence to fit the tone but is not shortened, so notes may be added in
    // any order.
    size_t from = samples_of(start_s), n = samples_of(length_s);
    if (out.size() < from + n) out.resize(from + n, 0.0f);
    const double attack = 0.004 * kSampleRate;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double env = std::exp(-decay_per_s * t) * std::min(1.0, i / attack);
        // Fade the last 5 ms so a tone never ends on a click.
        env *= std::min(1.0, static_cast<double>(n - i) / (0.005 * kSampleRate));
        double v = std::sin(kTau * hz * t);
        if (bright) v += 0.35 * std::sin(kTau * 2 * hz * t) + 0.15 * std::sin(kTau * 3 * hz * t);
        out[from + i] += static_cast<float>(gain * env * v);
    }
}

std::vector<float> make_click() {
    std::vector<float> s;
    add_tone(s, 0, 0.035, 1800, 0.5f, 140, false);
    add_tone(s, 0, 0.035, 3600, 0.15f, 200, false);
    return s;
}

std::vector<float> make_door_chime() {
    std::vector<float> s;
    add_tone(s, 0.0, 0.6, note_hz(76), 0.4f, 5);   // E5
    add_tone(s, 0.35, 0.9, note_hz(72), 0.4f, 4);  // C5
    return s;
}

std::vector<float> make_mission_complete() {
    std::vector<float> s;
    const std::array<int, 4> notes = {72, 76, 79, 84};  // C5 E5 G5 C6
    // Notes start 0.12 s apart but last 0.3 s, so neighbours overlap; the last starts at 0.36 s
    // and rings until 1.26 s.
    for (size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        add_tone(s, 0.12 * i, last ? 0.9 : 0.3, note_hz(notes[i]), 0.32f, last ? 3.5 : 9);
    }
    return s;
}

// Four bars at 120 beats a minute, C - Am - F - G: a bass on the beats and an
// arpeggio in eighths. Every note ends inside the loop, so it wraps seamlessly.
std::vector<float> make_music() {
    constexpr double beat = 0.5;
    std::vector<float> s(samples_of(16 * beat), 0.0f);
    const std::array<std::array<int, 3>, 4> chords = {
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& chord = chords[bar];
        for (int b = 0; b < 4; ++b)
            add_tone(s, (bar * 4 + b) * beat, beat * 0.9, note_hz(chord[0] - 24), 0.22f, 3, false);
        for (int e = 0; e < 8; ++e) {
            // Steps 0 to 5 run through the chord twice, and 6 and 7 repeat its first two notes an
            // octave up: C gives 60 64 67 60 64 67 72 76.
            int note = chord[e % 3] + (e >= 6 ? 12 : 0);
            add_tone(s, (bar * 4 + e / 2.0) * beat, beat * 0.45, note_hz(note), 0.09f, 7);
        }
    }
    s.resize(samples_of(16 * beat));
    return s;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool has_any(const std::string& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return s.find(w) != std::string::npos; });
}

}  // namespace

// The array order must follow the enumerators of ClipId, because the id is used directly as the
// index.
const Clip& clip(ClipId id) {
    static const std::array<Clip, 4> clips = {Clip{make_click()}, Clip{make_door_chime()},
                                              Clip{make_mission_complete()}, Clip{make_music()}};
    return clips[static_cast<size_t>(id)];
}

ClipId clip_for(const std::string& object_name, const std::string& clip_name) {
    std::string c = lower(clip_name), o = lower(object_name);
    if (has_any(c, {"music"}) || has_any(o, {"music"})) return ClipId::Music;
    // The clip's name is tried against both word lists before the object's, so a clip "Win" on an
    // object "Door" gives MissionComplete, while "Tap" on "Door" gives DoorChime.
    for (const std::string& s : {c, o}) {
        if (has_any(s, {"door", "chime", "bell", "passenger"})) return ClipId::DoorChime;
        if (has_any(s, {"complete", "win", "success", "finish", "victory", "reward"}))
            return ClipId::MissionComplete;
    }
    return ClipId::Click;
}

}  // namespace frontend
