// Sound follows the game's AudioSources and the audio listener.
#include "frontend/sound.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/audio.h"
#include "tests/frontend/render_fixture.h"

namespace fronttest {
namespace {

using frontend::ClipId;

// Follows sound from the game's sources to mixed samples. sources() must run first, since it
// builds the scene and sets door and music; a test then plays or stops a source, and after_frame()
// advances the engine, lets the player compare itself with the sources and returns the clips now
// sounding. Samples are pulled by calling mix() directly, which also moves the voices on, so time
// passes for them only as far as a test asks.
class SoundTest : public RenderTest {
  protected:
    // False means no audio device is opened, so nothing but the tests takes samples from the
    // player.
    SoundTest() : player(false) {}

    /// A one-shot source "Door" and a looping "Music" source, neither playing.
    void sources() {
        build([this](engine::Scene& s) {
            door = &s.create("Door").add_component<engine::AudioSource>("door");
            music = &s.create("Music").add_component<engine::AudioSource>("music", true);
        });
    }
    std::vector<const frontend::Clip*> after_frame() {
        engine.frame(1.0 / 60);
        player.update(engine);
        return player.sounding();
    }
    static const frontend::Clip* clip(ClipId id) { return &frontend::clip(id); }
    // Returns the largest absolute sample of the next stretch, one float a frame. Because mixing
    // moves the voices on, two calls in a row measure different parts of a clip.
    float loudness(int frames = 2048) {
        std::vector<float> out(frames);
        player.mix(out.data(), frames);
        return std::accumulate(out.begin(), out.end(), 0.0f,
                               [](float a, float v) { return std::max(a, std::abs(v)); });
    }

    frontend::SoundPlayer player;
    engine::AudioSource* door = nullptr;
    engine::AudioSource* music = nullptr;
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
    // Ten frames more than the clip holds, so the voice runs out within this one mix.
    std::vector<float> out(frontend::clip(ClipId::DoorChime).samples.size() + 10);
    player.mix(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(player.sounding().empty());
    // The source was never stopped, so the player must tell a new play() from a source that is
    // merely still marked as playing.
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
    music->play();
    after_frame();
    // The music was started again just before, so the silence comes from hiding the object and not
    // from the earlier stop().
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
    EXPECT_GT(full, 0.05f);
    engine.audio_listener().volume = 0.5f;
    EXPECT_NEAR(measure(), full / 2, 1e-4);
    engine.audio_listener().paused = true;
    // Pausing must give exact silence, even though the measure has just called play() again.
    EXPECT_EQ(measure(), 0);
    engine.audio_listener().paused = false;
    // The listener goes back to full volume before the source's own is tested; left at a half, the
    // two would multiply to an eighth of full instead of a quarter.
    engine.audio_listener().volume = 1;
    music->volume = 0.25f;
    EXPECT_NEAR(measure(), full / 4, 1e-4) << "a source's own volume";
}

TEST_F(SoundTest, ADestroyedSourceFallsSilent) {
    sources();
    music->play();
    after_frame();
    // The voice is already sounding when its source goes, so the player has to notice the loss at
    // its next update. The music pointer is not used after this.
    engine.destroy(*engine.find("Music"));
    EXPECT_TRUE(after_frame().empty());
}

TEST(SoundClips, SourcesGetTheClipTheirNamesCallFor) {
    struct Case {
        const char* object;
        const char* clip;
        ClipId want;
    };
    // Either name can decide: an empty clip name leaves it to the object, while "door_open"
    // settles it for an object called "Bus". Case doesn't matter, as "MenuMusic" shows, and names
    // that match nothing, such as "Sound" with "sound", get the click.
    const Case cases[] = {
        {"Music", "", ClipId::Music},
        {"Audio", "MenuMusic", ClipId::Music},
        {"Bus", "door_open", ClipId::DoorChime},
        {"Passengers", "", ClipId::DoorChime},
        {"Level", "level_complete", ClipId::MissionComplete},
        {"Win_Sound", "", ClipId::MissionComplete},
        {"Sound", "sound", ClipId::Click},
        {"Button", "click", ClipId::Click},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontend::clip_for(c.object, c.clip), c.want) << c.object << " / " << c.clip;
}

TEST(SoundClips, EveryClipIsAudibleAndInRange) {
    // The ids are listed by hand, so a new clip is checked here only once it is added to the list.
    for (ClipId id : {ClipId::Click, ClipId::DoorChime, ClipId::MissionComplete, ClipId::Music}) {
        SCOPED_TRACE(static_cast<int>(id));
        const std::vector<float>& s = frontend::clip(id).samples;
        ASSERT_FALSE(s.empty());
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        // Starts and ends near silence: no click at the start, and the loop wraps smoothly.
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.02f);
    }
    // The number of samples over the sample rate is the length in seconds: the music loop must
    // last 8, to within a hundredth.
    EXPECT_NEAR(frontend::clip(ClipId::Music).samples.size() / double(frontend::kSampleRate), 8.0,
                0.01);
}

TEST(SoundDevice, OpensWithTheDummyDriverOrGoesOnSilently) {
    // ctest sets SDL_AUDIODRIVER=dummy; either way the player must come up.
    frontend::SoundPlayer player(true);
    platform::Services services;
    testkit::OwnedEngine e(services);
    e.register_scene(0, "S", [](engine::Scene& s) {
        // The source is set playing while the scene is still being built, before the first frame,
        // and one frame with one update must be enough to pick it up.
        s.create("Music").add_component<engine::AudioSource>("music", true).play();
    });
    e.start(0);
    e.frame(1.0 / 60);
    player.update(e);
    // Without a device the test asks only that construction and update() get through; the voice
    // count is checked just when one was opened.
    if (player.has_device()) {
        EXPECT_EQ(player.sounding().size(), 1u);
    }
}

}  // namespace
}  // namespace fronttest
