/*
 * Mixes sources in memory and compares the samples and playback times with numbers worked out by
 * hand. A test gives a source a clip of known samples, starts it, then pulls frames out of the one
 * shared AudioMixer with Left or Now. A pull also moves playback on, so the number and order of
 * pulls decide what time() and later samples must be. TickFrames runs game frames instead, and
 * these move sounds on only while no device is attached. Other tests read the event log, or let a
 * second thread mix while sounds start and stop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "support/audio_fixture.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

namespace {
// A clip holding one constant level, so a mixed sample shows exactly which voices sound and how loud.
AudioClipPtr Level(const char* name, float level, int samples) {
    return std::make_shared<const AudioClip>(name, std::vector<float>(static_cast<size_t>(samples), level));
}

class AudioMixing : public AudioFixture {
protected:
    static AudioSource* Source(const char* name) { return GameObject::Create(name)->AddComponent<AudioSource>(); }
    // Mixes `frames` frames and returns the left channel (both channels carry the same mono mix).
    static std::vector<float> Left(int frames) {
        // Filled with 99, far outside full scale, so a sample that Mix leaves unwritten or merely
        // adds to shows up in the comparison.
        std::vector<float> buffer(2 * static_cast<size_t>(frames), 99.0f);
        AudioMixer::Get().Mix(buffer.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            // Frames are interleaved: frame i has its left sample at 2 * i and its right one at 2
            // * i + 1.
            EXPECT_FLOAT_EQ(buffer[2 * i], buffer[2 * i + 1]);
            left.push_back(buffer[2 * i]);
        }
        return left;
    }
    // Reading the level costs one frame of playback, 1/44100 s, which later checks of time() have
    // to allow for.
    static float Now() { return Left(1)[0]; }
};
}  // namespace

TEST_F(AudioMixing, TwoSourcesAddUpScaledByTheirVolumes) {
    auto* a = Source("a");
    auto* b = Source("b");
    a->clip = Level("quarter", 0.25f, 1000);
    b->clip = Level("half", 0.5f, 1000);
    a->Play();
    b->Play();
    // The voices add up to 0.25 + 0.5 = 0.75. Halving b gives 0.25 + 0.25 = 0.5, and the master
    // volume then halves that whole sum to 0.25.
    EXPECT_FLOAT_EQ(Now(), 0.75f);
    b->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Now(), 0.5f);
    AudioMixer::Get().SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Now(), 0.25f);
}

TEST_F(AudioMixing, TheMixIsClippedToFullScale) {
    for (const char* n : {"a", "b", "c"}) {
        auto* s = Source(n);
        s->clip = Level(n, 0.6f, 100);
        s->Play();
    }
    // Three voices at 0.6 would sum to 1.8, so the mixer has to limit the sum itself and not just
    // the single voices.
    EXPECT_FLOAT_EQ(Now(), 1.0f);
}

TEST_F(AudioMixing, MuteSilencesASourceWhileItKeepsItsPlace) {
    auto* music = Source("music");
    music->clip = Level("m", 0.5f, 44100);
    music->SetLoop(true);
    music->Play();
    Left(441);
    music->SetMute(true);
    EXPECT_FLOAT_EQ(Now(), 0.0f);
    Left(440);
    EXPECT_TRUE(music->isPlaying());
    // 441 frames before the mute, one from Now and 440 more make 882 frames, or 0.02 s at 44100 a
    // second.
    EXPECT_NEAR(music->time(), 0.02f, 1e-4f);  // moved on while silent
    music->SetMute(false);
    EXPECT_FLOAT_EQ(Now(), 0.5f);
}

TEST_F(AudioMixing, PauseHoldsThePlaceAndUnPauseOrPlayResumesIt) {
    auto* s = Source("s");
    s->clip = Level("c", 0.5f, 44100);
    s->Play();
    Left(4410);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(Now(), 0.0f);
    Left(10000);
    // Only the 4410 frames before the pause count, 0.1 s. The 10001 frames pulled since must leave
    // the place alone.
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(Now(), 0.5f);
    s->Pause();
    s->Play();  // a paused source resumes rather than restarts
    // The tolerance of 1e-4 s is a little over four frames, so the single frames pulled by Now
    // don't matter, while a restart would read 0 and fail.
    EXPECT_NEAR(s->time(), 0.1f + 2 / 44100.0f, 1e-4f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(Now(), 0.0f);
    s->Play();  // after Stop it starts over
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioMixing, PlayingAnotherClipOnAPausedSourceStartsThatClip) {
    auto* music = Source("music");
    music->clip = Level("menu", 0.25f, 44100);
    music->SetLoop(true);
    music->Play();
    Left(4410);
    music->Pause();
    music->clip = Level("battle", 0.5f, 44100);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), 0.0f);
    EXPECT_FLOAT_EQ(Now(), 0.5f);
    // The paused voice of the old clip has to be replaced: if it stayed beside the new one, a
    // later resume could bring both tunes back.
    EXPECT_EQ(AudioMixer::Get().ActiveVoices(), 1);
}

TEST_F(AudioMixing, TheDeviceThreadCanMixWhileTheGameThreadStartsAndStopsSounds) {
    AudioMixer::Get().SetDeviceAttached(true);
    auto* s = Source("s");
    auto clip = Level("c", 0.01f, 2000);
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread device([&] {
        std::vector<float> buffer(2 * 256);
        while (!done) {
            AudioMixer::Get().Mix(buffer.data(), 256);
            for (float v : buffer) ASSERT_LE(std::fabs(v), 1.0f);
            ++blocks;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        s->PlayOneShot(clip);
        // The three intervals differ, so stops, mute changes and cache clearing fall in changing
        // combinations between blocks. Multiples of 11 alternate between even and odd, so i = 0
        // mutes, 11 unmutes, 22 mutes again.
        if (i % 7 == 0) s->Stop();
        if (i % 11 == 0) s->SetMute(i % 2 == 0);
        if (i % 13 == 0) AudioClip::ClearCache();
    }
    // Let the device run at least a few blocks against what is left, then stop it.
    while (blocks < 20) std::this_thread::yield();
    // The flag must be set before join, because the device loop ends only when it sees it.
    done = true;
    device.join();
    EXPECT_LE(AudioMixer::Get().ActiveVoices(), AudioMixer::MaxVoices);
}

TEST_F(AudioMixing, AOneShotOverlapsTheClipEndsByItselfAndStopsWithTheSource) {
    auto* s = Source("s");
    s->clip = Level("music", 0.25f, 10000);
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(Level("hit", 0.5f, 100), 0.5f);
    auto mixed = Left(200);
    EXPECT_FLOAT_EQ(mixed[0], 0.5f);  // 0.25 + 0.5 * 0.5
    EXPECT_FLOAT_EQ(mixed[99], 0.5f);
    EXPECT_FLOAT_EQ(mixed[100], 0.25f);  // the one-shot is over, the clip goes on
    EXPECT_EQ(AudioMixer::Get().ActiveVoices(), 1);
    s->PlayOneShot(Level("hit", 0.5f, 100));
    s->Stop();
    // Stop must end the one-shot as well as the looping clip, as both voices belong to this
    // source.
    EXPECT_EQ(AudioMixer::Get().ActiveVoices(), 0);
}

TEST_F(AudioMixing, AClipThatIsNotLoopedEndsAndALoopedOneWrapsAround) {
    auto* once = Source("once");
    auto* looped = Source("looped");
    std::vector<float> ramp{0.1f, 0.2f, 0.3f};
    once->clip = std::make_shared<const AudioClip>("once", ramp);
    looped->clip = std::make_shared<const AudioClip>("looped", ramp);
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    auto mixed = Left(7);
    // For three frames both ramps sound, which doubles each value. From frame 3 only the looped
    // one is left, running 0.1, 0.2, 0.3 and wrapping to 0.1 at frame 6.
    std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(mixed[i], expected[i], 1e-6f) << i;
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
}

TEST_F(AudioMixing, EveryPlayAndOneShotLogsASoundEventWithTheClipName) {
    EventCapture events;
    auto* s = Source("s");
    s->Play();  // no clip: nothing plays, nothing is logged
    s->clip = Level("clickSound", 0.1f, 10);
    s->Play();
    s->PlayOneShot(Level("coinsPickup1", 0.1f, 10), 0.8f);
    s->PlayOneShot(nullptr);
    auto sounds = events.Of("sound");
    // Four calls were made, but the Play without a clip and the null one-shot must leave no event.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["clip"], "clickSound");
    EXPECT_EQ(sounds[1]["clip"], "coinsPickup1");
}

TEST_F(AudioMixing, AMusicSourceLogsItsStartsPausesAndResumesAsMusic) {
    EventCapture events;
    auto* s = Source("music");
    s->music = true;
    s->Pause();  // nothing playing: nothing to report
    s->clip = Level("menuLoop", 0.1f, 100000);
    s->Play();
    s->Pause();
    s->Pause();  // already paused
    s->Play();   // the same clip: a resume
    s->Pause();
    s->UnPause();
    s->clip = Level("battleLoop", 0.1f, 100000);
    s->Play();
    std::vector<std::string> log;
    for (const Json& e : events.Of("music"))
        log.push_back(e["clip"].get<std::string>() + " " + e["action"].get<std::string>());
    // The two pauses that changed nothing are absent. Play after a pause counts as a resume only
    // while the clip is the same; with battleLoop assigned it is a fresh play.
    EXPECT_EQ(log, (std::vector<std::string>{"menuLoop play", "menuLoop pause", "menuLoop resume", "menuLoop pause",
                                             "menuLoop resume", "battleLoop play"}));
    // The music flag moves a source's events to the "music" kind, so the same start must not be
    // reported as a sound too.
    EXPECT_TRUE(events.Of("sound").empty());
}

TEST_F(AudioMixing, WithoutADeviceFramesMoveSoundsOnSoTheyEndAndTheVoiceTableStaysSmall) {
    auto* s = Source("s");
    s->clip = Level("music", 0.1f, 44100 * 10);
    s->SetLoop(true);
    s->Play();
    // No frame runs between these calls, so no hit can end and free its voice before the table is
    // put under pressure.
    for (int i = 0; i < 200; ++i) s->PlayOneShot(Level("hit", 0.5f, 4410));  // 0.1 s each
    EXPECT_LE(AudioMixer::Get().ActiveVoices(), AudioMixer::MaxVoices);
    EXPECT_TRUE(s->isPlaying());  // a full table drops one-shots, never the looping clip
    TickFrames(7);
    // Seven frames of 1/60 s are about 0.117 s, just past the 0.1 s of a hit, so only the looping
    // clip is left.
    EXPECT_EQ(AudioMixer::Get().ActiveVoices(), 1);
    EXPECT_NEAR(s->time(), 7 / 60.0f, 1e-3f);
    // Audio follows real time: a paused game (time scale 0) still moves its music on.
    Time::SetTimeScale(0);
    TickFrames(60);
    // The 7 earlier frames and these 60 make 67, about 1.12 s. That is well inside the 10 s clip,
    // so no wrap disturbs the figure.
    EXPECT_NEAR(s->time(), 67 / 60.0f, 1e-3f);
}

TEST_F(AudioMixing, WithADeviceAttachedOnlyTheDeviceMovesPlaybackOn) {
    AudioMixer::Get().SetDeviceAttached(true);
    auto* s = Source("s");
    s->clip = Level("c", 0.1f, 44100);
    s->Play();
    TickFrames(30);
    // Were game frames to move playback on as well, the device would skip whatever they had passed
    // over.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Left(4410);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
}

TEST_F(AudioMixing, DisablingOrDestroyingASourceSilencesIt) {
    auto* s = Source("s");
    s->clip = Level("c", 0.5f, 44100);
    s->SetLoop(true);
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Now(), 0.0f);
    s->gameObject()->SetActive(true);
    s->Play();
    // A looping clip and a one-shot are both sounding when the object is destroyed, so a count of
    // zero shows that both kinds of voice are removed.
    s->PlayOneShot(Level("c2", 0.1f, 44100));
    Destroy(s->gameObject());
    TickFrames(1);
    EXPECT_EQ(AudioMixer::Get().ActiveVoices(), 0);
}

TEST_F(AudioMixing, ASourceSetToPlayOnAwakeStartsWhenItsObjectComesUp) {
    EventCapture events;
    // The object is created inactive so that the clip and playOnAwake can be set before it comes
    // up; SetActive(true) is then what starts the sound.
    GameObject* g = GameObject::Create("speaker", nullptr, false);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = Level("ambience", 0.2f, 100);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(events.Of("sound").size(), 1u);
}

// The device's callback must never synthesise: a clip made on demand is made on the game thread
// when it is played with a device attached, or when the device comes for voices already playing.
// Without a device (headless) nothing is made at all.
TEST_F(AudioMixing, ClipsMadeOnDemandAreMadeBeforeTheDeviceReadsThem) {
    auto lazy = [](const char* name) {
        // The length is given up front and has to match what the maker returns, since a clip that
        // is not yet made still ends on time by it.
        return std::make_shared<const AudioClip>(name, 4410, [] { return std::vector<float>(4410, 0.2f); });
    };
    auto* early = Source("early");
    early->clip = lazy("early");
    early->Play();
    TickFrames(2);
    EXPECT_FALSE(early->clip->made()) << "no device: nobody reads the samples";
    AudioMixer::Get().SetDeviceAttached(true);
    EXPECT_TRUE(early->clip->made()) << "made for the device that has just come";
    auto* late = Source("late");
    late->clip = lazy("late");
    late->Play();
    EXPECT_TRUE(late->clip->made());
    // Both clips sound at 0.2. The early one has used only two frames, about 0.033 s of its 0.1 s,
    // so it still adds its half.
    EXPECT_FLOAT_EQ(Now(), 0.4f);
}
