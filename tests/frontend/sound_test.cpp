// Sound follows the game's AudioSources and the audio listener.
#include "frontend/sound.h"

#include "frontend/mixer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/audio.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using frontend::ClipId;

// Checks sound from the scene down to single samples: what a SoundPlayer sounds for the engine's
// audio sources, then the clips, the mixer and the audio device by themselves. In the fixture
// tests a change goes through three steps. A source or the listener is changed, after_frame() runs
// an engine frame and lets the player read the result, and then sounding() or mix() shows what
// came of it. The player has no clock of its own here: a voice moves on only as far as the samples
// a test asks for.
class SoundTest : public RenderTest {
  protected:
    SoundTest() : player(false) {}

    /// A one-shot source "Door" and a looping "Music" source, neither playing.
    void sources() {
        build([this](engine::Scene& s) {
            door = &s.create("Door").add_component<engine::AudioSource>("door");
            music = &s.create("Music").add_component<engine::AudioSource>("music", true);
        });
    }
    // The frame runs before the update, so the player reads the sources as that frame left them.
    // Nothing else in the fixture calls update(), so a change to a source goes unnoticed until
    // this is called.
    std::vector<const frontend::Clip*> after_frame() {
        engine.frame(1.0 / 60);
        player.update(engine);
        return player.sounding();
    }
    // Clips are compared by address, which works because frontend::clip() hands out a reference to
    // the same object for an id each time.
    static const frontend::Clip* clip(ClipId id) { return &frontend::clip(id); }
    // Gives the highest absolute sample, so total silence is exactly 0. Mixing also moves the
    // voices on, so a second call hears later samples unless the source is replayed in between.
    float loudness(int frames = 2048) {
        std::vector<float> out(frames);
        player.mix(out.data(), frames);
        return std::accumulate(out.begin(), out.end(), 0.0f,
                               [](float a, float v) { return std::max(a, std::abs(v)); });
    }

    frontend::SoundPlayer player;
    // The scene owns these components. Each pointer is null until the test builds the scene that
    // sets it.
    engine::AudioSource* door = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* engine_source = nullptr;
};

TEST_F(SoundTest, APlayStartsItsClipOnceAndAReplayRestartsIt) {
    sources();
    EXPECT_TRUE(after_frame().empty());
    door->play();
    EXPECT_EQ(after_frame(), std::vector{clip(ClipId::DoorChime)});
    EXPECT_EQ(after_frame(), std::vector{clip(ClipId::DoorChime)}) << "still the same one voice";
    door->play();
    EXPECT_EQ(after_frame().size(), 1u) << "restarted, not doubled";
}

TEST_F(SoundTest, AOneShotClipEndsOnItsOwn) {
    sources();
    door->play();
    after_frame();
    // Ten samples more than the clip holds, so at rate 1 the mix runs past its end and the voice
    // has to finish.
    std::vector<float> out(frontend::clip(ClipId::DoorChime).samples.size() + 10);
    player.mix(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(player.sounding().empty());
    EXPECT_TRUE(after_frame().empty()) << "a source left playing does not start again";
}

TEST_F(SoundTest, MusicLoopsWhileItsSourcePlaysAndStopsWithIt) {
    sources();
    music->play();
    EXPECT_EQ(after_frame(), std::vector{clip(ClipId::Music)});
    std::vector<float> out(frontend::clip(ClipId::Music).samples.size() + 4096);
    player.mix(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(player.sounding(), std::vector{clip(ClipId::Music)}) << "past its end, still going";
    music->stop();
    EXPECT_TRUE(after_frame().empty());
    // Played again first, so that the silence below comes from hiding the object and not from the
    // stop() above.
    music->play();
    after_frame();
    engine.find("Music")->set_active(false);
    EXPECT_TRUE(after_frame().empty()) << "hidden with its object";
}

TEST_F(SoundTest, TheListenerPausesAndScalesEverything) {
    sources();
    // Each measure restarts the music, so every one hears the same samples.
    auto measure = [&] {
        music->play();
        after_frame();
        return loudness();
    };
    float full = measure();
    // Without this floor, silence would pass the checks below, since half and a quarter of 0 are 0
    // too.
    EXPECT_GT(full, 0.05f);
    engine.audio_listener().volume = 0.5f;
    EXPECT_NEAR(measure(), full / 2, 1e-4);
    engine.audio_listener().paused = true;
    EXPECT_EQ(measure(), 0);
    // The listener is put back first, otherwise its half would multiply with the source's quarter
    // and give an eighth.
    engine.audio_listener().paused = false;
    engine.audio_listener().volume = 1;
    music->volume = 0.25f;
    EXPECT_NEAR(measure(), full / 4, 1e-4) << "a source's own volume";
}

TEST_F(SoundTest, ASourcesPitchFollowsItEveryFrame) {
    build([this](engine::Scene& s) {
        engine_source = &s.create("EngineSound").add_component<engine::AudioSource>("engine", true);
    });
    engine_source->play();
    after_frame();
    // One second of the engine loop at rate 1, then at rate 2: twice the samples go by.
    auto samples_in = [&](float pitch) {
        // The pitch is set before the update that starts the voice over, so both runs begin at
        // sample 0 and can be compared by index.
        engine_source->pitch = pitch;
        engine_source->play();
        after_frame();
        std::vector<float> out(frontend::kSampleRate / 4);
        player.mix(out.data(), static_cast<int>(out.size()));
        return out;
    };
    // This local hides the fixture's clip(), which is why the last check has to write this->clip.
    const std::vector<float>& clip = frontend::clip(ClipId::Engine).samples;
    std::vector<float> slow = samples_in(1), fast = samples_in(2);
    EXPECT_NEAR(slow[300], clip[300], 1e-6);
    // At rate 2, output sample i is clip sample 2i, so 300 lands on 600.
    EXPECT_NEAR(fast[300], clip[600], 1e-6);
    EXPECT_EQ(after_frame(), std::vector{this->clip(ClipId::Engine)}) << "it loops";
}

TEST_F(SoundTest, ADestroyedSourceFallsSilent) {
    sources();
    music->play();
    after_frame();
    // No stop() is called: the player must end the voice because its source is no longer there.
    engine.destroy(*engine.find("Music"));
    EXPECT_TRUE(after_frame().empty());
}

TEST(SoundClips, SourcesGetTheClipTheirNamesCallFor) {
    struct Case {
        const char* object;
        const char* clip;
        ClipId want;
    };
    // "door" alone wants the chime while "door_open" and "door_close" want their own clips, so the
    // longer names have to be told apart from the short one.
    const Case cases[] = {
        {"Music", "", ClipId::Music},
        {"Audio", "MenuMusic", ClipId::Music},
        {"Bus", "door_open", ClipId::DoorOpen},
        {"Close_Door", "door_close", ClipId::DoorClose},
        {"Doors", "door", ClipId::DoorChime},
        {"EngineSound", "engine", ClipId::Engine},
        {"Indicator", "", ClipId::Indicator},
        {"CrashSound", "crash", ClipId::Crash},
        {"Passengers", "", ClipId::DoorChime},
        {"Level", "level_complete", ClipId::MissionComplete},
        {"Win_Sound", "", ClipId::MissionComplete},
        {"Sound", "sound", ClipId::Click},
        {"Button", "click", ClipId::Click},
        // The clip the scene names comes before the object's name: the main menu's click
        // source is called "MusicButton", and a click must not play the tune.
        {"MusicButton", "click", ClipId::Click},
        {"MusicButton", "door_open", ClipId::DoorOpen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontend::clip_for(c.object, c.clip), c.want) << c.object << " / " << c.clip;
}

// Kept by hand: a new ClipId is checked by the tests below only once it is added here.
constexpr ClipId kAllClips[] = {ClipId::Click,     ClipId::DoorChime, ClipId::MissionComplete,
                                ClipId::Music,     ClipId::Engine,    ClipId::DoorOpen,
                                ClipId::DoorClose, ClipId::Indicator, ClipId::Crash};

TEST(SoundClips, EveryClipIsAudibleInRangeAndWrapsWithoutAClick) {
    for (ClipId id : kAllClips) {
        SCOPED_TRACE(static_cast<int>(id));
        const std::vector<float>& s = frontend::clip(id).samples;
        ASSERT_FALSE(s.empty());
        // The steepest step between neighbours is the measure for the loop's seam: if it is 0.1,
        // the jump from last sample to first may be at most 0.101.
        float peak = 0, steepest = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(s[i]));
            if (i > 0) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 0.9f) << "headroom for two sounds at once";
        if (frontend::loops(id)) {
            // The step from the last sample back to the first is no bigger than any inside.
            EXPECT_LE(std::abs(s.front() - s.back()), steepest * 1.01f);
        } else {
            // Starts and ends near silence: no click at either end.
            EXPECT_LT(std::abs(s.front()), 0.02f);
            EXPECT_LT(std::abs(s.back()), 0.02f);
        }
    }
    EXPECT_NEAR(frontend::clip(ClipId::Music).samples.size() / double(frontend::kSampleRate), 8.0,
                0.01);
}

TEST(SoundClips, TheEffectsSitTogetherAndTheLoopsUnderThem) {
    // The starting values lie at opposite ends, so the first level between -120 and 0 replaces
    // them.
    float quietest_effect = 0, loudest_effect = -120, loudest_loop = -120;
    for (ClipId id : kAllClips) {
        const float db = frontend::loudest_db(frontend::clip(id).samples);
        EXPECT_NEAR(db, frontend::level_db(id), 0.5f) << static_cast<int>(id);
        // Only these two count as loops here; the indicator is held to the effects' range.
        if (id == ClipId::Music || id == ClipId::Engine) {
            loudest_loop = std::max(loudest_loop, db);
        } else {
            quietest_effect = std::min(quietest_effect, db);
            loudest_effect = std::max(loudest_effect, db);
        }
    }
    EXPECT_LE(loudest_effect - quietest_effect, 8) << "no effect drowns another";
    // With the quietest effect at -20 dB, for example, neither loop may be louder than -25 dB.
    EXPECT_LE(loudest_loop, quietest_effect - 5) << "music and engine stay under every effect";
}

TEST(SoundMixer, ARateAboveOnePlaysTheClipFasterAndHigher) {
    const frontend::Clip& clip = frontend::clip(ClipId::DoorOpen);
    const int n = static_cast<int>(clip.samples.size());
    frontend::Mixer mixer;
    mixer.play(1, &clip, 1, false, 2);
    // A clip of 10000 samples is used up after 5000 at rate 2; the 8 spare ones let the voice
    // reach its end.
    std::vector<float> out(n / 2 + 8);
    mixer.mix(out.data(), static_cast<int>(out.size()));
    EXPECT_FALSE(mixer.playing(1)) << "done in half the samples";
    // Output 1000 + i reads clip sample 2 * (1000 + i), which is 2000 + 2i.
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(out[1000 + i], clip.samples[2000 + 2 * i], 1e-6);

    // A rate changed while playing moves on from where the voice is; nonsense is kept in range.
    mixer.play(2, &frontend::clip(ClipId::Engine), 1, true, 1);
    mixer.set_rate(2, 1.5f);
    mixer.mix(out.data(), 100);
    mixer.set_rate(2, std::nanf(""));
    mixer.set_rate(2, 1e9f);
    mixer.mix(out.data(), 100);
    // The voice loops, so even an enormous rate must wrap it round rather than end it.
    EXPECT_TRUE(mixer.playing(2));
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(std::isfinite(out[i]));
}

TEST(SoundDevice, OpensWithTheDummyDriverOrGoesOnSilently) {
    // ctest sets SDL_AUDIODRIVER=dummy; either way the player must come up.
    frontend::SoundPlayer player(true);
    platform::Services services;
    testkit::OwnedEngine e(services);
    e.register_scene(0, "S", [](engine::Scene& s) {
        s.create("Music").add_component<engine::AudioSource>("music", true).play();
    });
    e.start(0);
    e.frame(1.0 / 60);
    player.update(e);
    // Without a device, the test asks only that the frame and the update run through.
    if (player.has_device()) {
        EXPECT_EQ(player.sounding().size(), 1u);
    }
}

}  // namespace
}  // namespace fronttest
