#include "frontend/synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace frontend {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr size_t kClipCount = static_cast<size_t>(ClipId::Crash) + 1;
// No clip peaks above this, whatever its level asks: two at once still leave headroom.
constexpr float kPeakCeiling = 0.9f;

// The levels (dB below full scale, loudest 100 ms): effects together around -18, the crash a
// little above them, the loops the player hears for minutes well under them.
constexpr std::array<float, kClipCount> kLevels = {
    -21,  // Click
    -18,  // DoorChime
    -17,  // MissionComplete
    -27,  // Music
    -28,  // Engine
    -19,  // DoorOpen
    -19,  // DoorClose
    -21,  // Indicator
    -15,  // Crash
};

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

// Noise from a fixed seed, so every run makes the same clips.
class Noise {
  public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    std::uint32_t state_ = 22222;
};

// Air let out of a valve: noise through a one-pole high-pass, under an envelope that rises in
// `attack_s` and falls by `decay_per_s`.
void add_hiss(std::vector<float>& out, double start_s, double length_s, float gain, double attack_s,
              double decay_per_s) {
    size_t from = samples_of(start_s), n = samples_of(length_s);
    if (out.size() < from + n) out.resize(from + n, 0.0f);
    Noise noise;
    float last_in = 0, last_out = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, t / attack_s) * std::exp(-decay_per_s * t);
        env *= std::min(1.0, static_cast<double>(n - i) / (0.01 * kSampleRate));
        float in = noise.next();
        last_out = 0.92f * (last_out + in - last_in);
        last_in = in;
        out[from + i] += static_cast<float>(gain * env * last_out);
    }
}

// A heavy thing stopping: a low sine falling in pitch, gone in a tenth of a second or so.
void add_thump(std::vector<float>& out, double start_s, double hz, float gain, double decay_per_s) {
    const double length_s = 0.25;
    size_t from = samples_of(start_s), n = samples_of(length_s);
    if (out.size() < from + n) out.resize(from + n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        phase += kTau * hz * (1 - 0.4 * t / length_s) / kSampleRate;
        double env = std::exp(-decay_per_s * t) * std::min(1.0, i / (0.002 * kSampleRate));
        env *= std::min(1.0, static_cast<double>(n - i) / (0.005 * kSampleRate));
        out[from + i] += static_cast<float>(gain * env * std::sin(phase));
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

// A diesel at idle: one second of a 40 Hz firing note with its harmonics, throbbing at a few
// hertz. Every frequency is a whole number of hertz, so the second loops without a seam; the
// player raises the pitch with the bus's speed.
std::vector<float> make_engine() {
    std::vector<float> s(samples_of(1.0), 0.0f);
    constexpr double f0 = 40;
    const std::array<float, 8> partials = {1.0f, 0.75f, 0.55f, 0.5f, 0.3f, 0.22f, 0.15f, 0.1f};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k)
            v += partials[k] * std::sin(kTau * f0 * static_cast<double>(k + 1) * t + 0.7 * k);
        double throb = 0.8 + 0.12 * std::sin(kTau * 5 * t) + 0.08 * std::sin(kTau * 13 * t);
        s[i] = static_cast<float>(v * throb);
    }
    return s;
}

// The doors open: a valve's hiss, then the leaves knock against their stops.
std::vector<float> make_door_open() {
    std::vector<float> s;
    add_hiss(s, 0.0, 0.7, 0.5f, 0.02, 4);
    add_thump(s, 0.55, 110, 0.7f, 30);
    return s;
}

// The doors close: the warning chime, the hiss, the leaves meeting.
std::vector<float> make_door_close() {
    std::vector<float> s;
    add_tone(s, 0.0, 0.5, note_hz(79), 0.3f, 6);   // G5
    add_tone(s, 0.25, 0.6, note_hz(76), 0.3f, 5);  // E5
    add_hiss(s, 0.7, 0.6, 0.5f, 0.02, 4);
    add_thump(s, 1.2, 95, 0.8f, 28);
    return s;
}

// The indicator relay: a tick and a softer tock in 0.8 s, which loops.
std::vector<float> make_indicator() {
    std::vector<float> s(samples_of(0.8), 0.0f);
    std::vector<float> tick;
    add_tone(tick, 0, 0.02, 2400, 0.5f, 250, false);
    add_tone(tick, 0, 0.02, 900, 0.4f, 200, false);
    std::vector<float> tock;
    add_tone(tock, 0, 0.02, 1700, 0.35f, 250, false);
    add_tone(tock, 0, 0.02, 700, 0.3f, 200, false);
    for (size_t i = 0; i < tick.size(); ++i) s[i] += tick[i];
    const size_t half = samples_of(0.4);
    for (size_t i = 0; i < tock.size(); ++i) s[half + i] += tock[i];
    return s;
}

// A crash: a burst of low noise, a thump and a few clangs of bent metal.
std::vector<float> make_crash() {
    std::vector<float> s(samples_of(0.9), 0.0f);
    Noise noise;
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        low += 0.25f * (noise.next() - low);
        double env = std::min(1.0, t / 0.003) * std::exp(-9 * t);
        env *= std::min(1.0, static_cast<double>(s.size() - i) / (0.01 * kSampleRate));
        s[i] += static_cast<float>(env * low * 1.6);
    }
    add_thump(s, 0.0, 70, 0.9f, 18);
    for (double hz : {523.0, 1187.0, 1765.0, 2310.0}) add_tone(s, 0.005, 0.8, hz, 0.12f, 7, false);
    return s;
}

// The RMS of a window of `samples`, in dB below full scale.
float window_db(const std::vector<float>& s, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n; ++i) sum += static_cast<double>(s[i]) * s[i];
    const double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(n, 1)));
    return rms > 1e-6 ? static_cast<float>(20 * std::log10(rms)) : -120.0f;
}

// Brings `samples` to `db` (loudest 100 ms), then under the peak ceiling.
std::vector<float> levelled(std::vector<float> s, float db) {
    const float now = loudest_db(s);
    if (now <= -120) return s;
    float gain = std::pow(10.0f, (db - now) / 20);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    gain = std::min(gain, kPeakCeiling / peak);
    for (float& v : s) v *= gain;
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

float loudest_db(const std::vector<float>& s) {
    const size_t window = std::min(s.size(), samples_of(0.1));
    if (window == 0) return -120;
    float best = -120;
    // A step of a quarter window finds the loudest stretch closely enough for levels.
    for (size_t from = 0; from + window <= s.size(); from += std::max<size_t>(window / 4, 1))
        best = std::max(best, window_db(s, from, window));
    return best;
}

float level_db(ClipId id) {
    return kLevels[static_cast<size_t>(id)];
}

bool loops(ClipId id) {
    return id == ClipId::Music || id == ClipId::Engine || id == ClipId::Indicator;
}

const Clip& clip(ClipId id) {
    static const std::array<Clip, kClipCount> clips = [] {
        std::array<std::vector<float> (*)(), kClipCount> makers = {
            make_click,     make_door_chime, make_mission_complete, make_music, make_engine,
            make_door_open, make_door_close, make_indicator,        make_crash};
        std::array<Clip, kClipCount> out;
        for (size_t i = 0; i < kClipCount; ++i) out[i] = Clip{levelled(makers[i](), kLevels[i])};
        return out;
    }();
    return clips[static_cast<size_t>(id)];
}

ClipId clip_for(const std::string& object_name, const std::string& clip_name) {
    // A source that names its clip gets it: the menu's click source is called "MusicButton",
    // and its clicks must not play the tune. Only a source without one goes by its name.
    const std::string s = lower(clip_name.empty() ? object_name : clip_name);
    if (has_any(s, {"music"})) return ClipId::Music;
    if (has_any(s, {"engine", "motor"})) return ClipId::Engine;
    if (has_any(s, {"indicator", "blinker", "turn_signal"})) return ClipId::Indicator;
    if (has_any(s, {"crash", "hit", "bump"})) return ClipId::Crash;
    if (has_any(s, {"door_open", "open_door", "dooropen"})) return ClipId::DoorOpen;
    if (has_any(s, {"door_close", "close_door", "doorclose"})) return ClipId::DoorClose;
    if (has_any(s, {"door", "chime", "bell", "passenger"})) return ClipId::DoorChime;
    if (has_any(s, {"complete", "win", "success", "finish", "victory", "reward"}))
        return ClipId::MissionComplete;
    return ClipId::Click;
}

}  // namespace frontend
