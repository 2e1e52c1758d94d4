/*
 * Turns the state of the engine's audio sources into mixer calls, while SDL's audio thread pulls
 * samples from the same mixer through the callback. Because two threads share the mixer, update,
 * hold and sounding take the device lock first. Each update stamps the sources it meets with a new
 * frame number, then sweeps out those left with an old stamp.
 */
#include "frontend/sound.h"

#include <SDL.h>

#include <cstdio>

#include "frontend/scene_walk.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"

namespace frontend {
namespace {

std::uintptr_t key_of(const engine::AudioSource& s) {
    return reinterpret_cast<std::uintptr_t>(&s);
}

// Locks the device's callback out while the mixer changes; no-op without a device.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) {
        if (d_) SDL_LockAudioDevice(d_);
    }
    ~DeviceLock() {
        if (d_) SDL_UnlockAudioDevice(d_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID d_;
};

}  // namespace

SoundPlayer::SoundPlayer(bool open_device) {
    if (!open_device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "busgame: no sound: %s\n", SDL_GetError());
        return;
    }
    audio_subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundPlayer::callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        std::fprintf(stderr, "busgame: no sound: %s\n", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    // Closing the device ends the callback before the mixer it reads is destroyed. The subsystem
    // has its own flag because it can be up with no device open.
    if (device_) SDL_CloseAudioDevice(device_);
    if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::callback(void* self, std::uint8_t* stream, int bytes) {
    // The device is mono, so one float is one frame: 4096 bytes ask for 1024 frames.
    static_cast<SoundPlayer*>(self)->mixer_.mix(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(sizeof(float)));
}

void SoundPlayer::update(engine::Engine& engine) {
    DeviceLock lock(device_);
    ++frame_;
    const engine::AudioListenerState& listener = engine.audio_listener();
    // Remembered so that releasing a hold between updates doesn't resume sounds the listener has
    // paused.
    listener_paused_ = listener.paused;
    mixer_.set_paused(listener.paused || held_);
    mixer_.set_master(listener.volume);
    for_each_active_object(engine, [&](engine::GameObject& o) {
        for (const auto& c : o.components())
            if (const auto* s = dynamic_cast<const engine::AudioSource*>(c.get())) follow(*s);
    });
    // Sources not seen this frame are hidden or gone: so is their sound.
    std::erase_if(seen_, [&](const auto& e) {
        if (e.second.frame == frame_) return false;
        mixer_.stop(reinterpret_cast<std::uintptr_t>(e.first));
        return true;
    });
}

void SoundPlayer::follow(const engine::AudioSource& s) {
    auto [it, fresh] = seen_.try_emplace(&s);
    Seen& last = it->second;
    // A lower count is a new source where a destroyed one used to be.
    if (s.play_count() < last.play_count) fresh = true;
    // A source met for the first time starts only if it is already playing. A known one also
    // restarts when its count rose: going from 2 to 3 while playing in both frames starts the clip
    // again. If it has stopped by now, the stop below wins.
    bool start = fresh ? s.is_playing()
                       : s.play_count() > last.play_count || (s.is_playing() && !last.playing);
    if (!s.is_playing()) {
        mixer_.stop(key_of(s));
    } else if (start) {
        ClipId id = clip_for(s.object().name(), s.clip);
        // Looping needs both the clip's and the source's consent, so a one-shot clip never
        // repeats.
        mixer_.play(key_of(s), &clip(id), s.volume, loops(id) && s.loop, s.pitch);
    } else {
        mixer_.set_gain(key_of(s), s.volume);
        mixer_.set_rate(key_of(s), s.pitch);
    }
    last = {s.play_count(), s.is_playing(), frame_};
}

void SoundPlayer::hold(bool on) {
    if (on == held_) return;
    DeviceLock lock(device_);
    held_ = on;
    mixer_.set_paused(listener_paused_ || held_);
}

std::vector<const Clip*> SoundPlayer::sounding() const {
    DeviceLock lock(device_);
    return mixer_.sounding();
}

}  // namespace frontend
