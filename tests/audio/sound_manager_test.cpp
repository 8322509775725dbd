/*
 * These tests drive a SoundManager built from its template and judge it in three ways: by the
 * "music" and "sound" events it logs, by the play position of its music source, and by the loudest
 * sample that comes out of the mixer. Tests that measure loudness mark the audio device as
 * attached and pull the samples themselves, so audio time there moves with MixPeak; the others let
 * time pass with TickFrames or GameLoop::Frame. An EventCapture sees only what is logged after it
 * is made, so where it is created decides which events are counted.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "core/game_info.h"
#include "platform/app/game_loop.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "support/event_capture.h"
#include "support/game_audio_fixture.h"
#include "support/game_fixture.h"

namespace {
class SoundManagerTest : public GameAudioFixture {
protected:
    // A manager as the start-up loader or a scene makes it, from its template.
    static SoundManager* Make() {
        const Template* t = Resources::LoadTemplate("Managers/SoundManager");
        // An ASSERT cannot be used in a function that returns a value, so a missing template is
        // reported with EXPECT and the result is null.
        EXPECT_TRUE(t);
        return t ? Instantiate(*t)->GetComponent<SoundManager>() : nullptr;
    }
    // Loudest sample of the next `frames` frames of the mix.
    static float MixPeak(int frames) {
        // Two floats a frame, one for each stereo channel. Mixing also moves the playing sources
        // on, so successive calls hear successive stretches of the sound.
        std::vector<float> buffer(2 * static_cast<size_t>(frames));
        AudioMixer::Get().Mix(buffer.data(), frames);
        float peak = 0;
        for (float v : buffer) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    static float Peak(const AudioClip& clip) {
        float peak = 0;
        for (float v : clip.data()) peak = std::max(peak, std::fabs(v));
        return peak;
    }
};
}  // namespace

TEST_F(SoundManagerTest, AMusicCueForTheTrackAlreadyPlayingDoesNotRestartIt) {
    SoundManager* sm = Make();
    EventCapture events;
    sm->PlayEnemyBackgroundMusic();
    TickFrames(60);
    const float before = sm->backgroundAudio->time();
    // Shows that the music has really moved on before the cue is repeated; from a position near 0
    // a restart could not be told from continued play.
    ASSERT_GT(before, 0.5f);
    sm->PlayEnemyBackgroundMusic();
    EXPECT_GE(sm->backgroundAudio->time(), before);
    // Two cues but one event: the repeated cue is left out of the log as well as leaving the track
    // alone.
    ASSERT_EQ(events.Of("music").size(), 1u);
    EXPECT_EQ(events.Of("music")[0]["clip"], "fightEnemiesBackgroundClip");
    EXPECT_EQ(events.Of("music")[0]["action"], "play");

    // Another track does start from the beginning.
    sm->PlayBossBackgroundMusic();
    EXPECT_LT(sm->backgroundAudio->time(), 0.05f);
    EXPECT_EQ(sm->backgroundAudio->clip, sm->bossFightBackgroundClip);
    EXPECT_EQ(events.Of("music").back()["clip"], "bossFightBackgroundClip");
}

TEST_F(SoundManagerTest, PausedMusicResumesWhereItStoppedAndLogsEachStep) {
    SoundManager* sm = Make();
    EventCapture events;
    sm->PlayMenuBackgroundMusic();
    TickFrames(30);
    sm->PauseMusic();
    const float at = sm->backgroundAudio->time();
    TickFrames(30);
    EXPECT_FLOAT_EQ(sm->backgroundAudio->time(), at);
    sm->ResumeMusic();
    // No frame has run since ResumeMusic, so the position must be exactly the paused one; a resume
    // that started the clip over would give 0.
    EXPECT_FLOAT_EQ(sm->backgroundAudio->time(), at);
    EXPECT_TRUE(sm->backgroundAudio->isPlaying());
    std::vector<std::string> actions;
    for (const Json& e : events.Of("music")) actions.push_back(e["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"play", "pause", "resume"}));
    EXPECT_TRUE(events.Of("sound").empty()) << "the music source reports as music only";
}

TEST_F(SoundManagerTest, SwitchingMusicOffSilencesItAtOnceAndOnAgainResumesWithoutARestart) {
    SoundManager* sm = Make();
    AudioMixer::Get().SetDeviceAttached(true);  // the test drains the stream itself
    sm->PlayEnemyBackgroundMusic();
    ASSERT_GT(MixPeak(22050), 0.01f);
    GameInfo::MusicBgOn.SetValue(false);
    // Exactly zero, not merely quiet: the switch must act on the very next samples, with no fade
    // left over.
    EXPECT_EQ(MixPeak(4410), 0.0f);
    const float muted = sm->backgroundAudio->time();
    // The two calls so far drained 22050 + 4410 = 26460 frames, which is 0.6 s at 44100 a second.
    // A source that stopped when muted would still stand at 0.5.
    EXPECT_NEAR(muted, 0.6f, 0.01f) << "a muted source keeps playing silently";
    GameInfo::MusicBgOn.SetValue(true);
    EXPECT_GT(MixPeak(22050), 0.01f);
    // Another 22050 frames add 0.5 s to the 0.6, so the track goes on from where it had silently
    // got to.
    EXPECT_NEAR(sm->backgroundAudio->time(), 1.1f, 0.01f);
}

TEST_F(SoundManagerTest, SwitchingSoundOffMutesOnlyTheEffects) {
    SoundManager* sm = Make();
    AudioMixer::Get().SetDeviceAttached(true);
    GameInfo::SoundOn.SetValue(false);
    sm->PlayWinGame();
    EXPECT_EQ(MixPeak(4410), 0.0f);
    GameInfo::SoundOn.SetValue(true);
    // PlayWinGame is not called again, so the effect begun under mute must have outlived the 4410
    // silent frames and become audible in the middle of its clip.
    EXPECT_GT(MixPeak(4410), 0.01f);
    EXPECT_FALSE(sm->backgroundAudio->mute());
}

TEST_F(SoundManagerTest, SwitchesAlreadyOffMuteANewManagerAtOnce) {
    // The switches are set before the manager exists, so it has to read their current values when
    // it is made; waiting for a change event would leave it audible.
    GameInfo::SoundOn.SetValue(false);
    GameInfo::MusicBgOn.SetValue(false);
    SoundManager* sm = Make();
    EXPECT_TRUE(sm->playOneShotAudio->mute());
    EXPECT_TRUE(sm->backgroundAudio->mute());
    EXPECT_FALSE(sm->playOneShotAudio->loop());
    EXPECT_TRUE(sm->backgroundAudio->loop());
}

TEST_F(SoundManagerTest, WaveRatingsOutsideOneToThreePlayNothing) {
    SoundManager* sm = Make();
    // A null clip marks a rating that must stay silent: 0 and 4 sit just outside the valid range,
    // and -1 covers negatives.
    const std::pair<int, const char*> cases[] = {{0, nullptr},           {1, "wave1Good"}, {2, "wave2Nice"},
                                                 {3, "wave3Impressive"}, {4, nullptr},     {-1, nullptr}};
    for (const auto& [rating, clip] : cases) {
        SCOPED_TRACE(rating);
        EventCapture events;
        sm->PlayWaveGoodSound(rating);
        if (!clip) {
            EXPECT_TRUE(events.Of("sound").empty());
        } else {
            ASSERT_EQ(events.Of("sound").size(), 1u);
            EXPECT_EQ(events.Of("sound")[0]["clip"], clip);
        }
    }
}

TEST_F(SoundManagerTest, ASecondCopyRemovesItselfAndTheFirstKeepsPlaying) {
    SoundManager* first = Make();
    first->PlayBossBackgroundMusic();
    TickFrames(10);
    SoundManager* copy = Make();
    // Taken before the tick because the raw pointer cannot be used once the copy is destroyed,
    // while a Ref turns false and can still be tested.
    Ref<GameObject> copyObject = copy->gameObject();
    TickFrames(1);
    EXPECT_FALSE(copyObject) << "the copy is destroyed";
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_TRUE(first->gameObject()->keptAcrossLoads());
    EXPECT_TRUE(first->backgroundAudio->isPlaying());
    // The 10 + 1 frames come to about 0.18 s at 60 a second. Had the copy restarted the music,
    // only about one frame, 0.02 s, would have passed.
    EXPECT_GT(first->backgroundAudio->time(), 0.15f);

    // The survivor alone answers the switches.
    GameInfo::MusicBgOn.SetValue(false);
    EXPECT_TRUE(first->backgroundAudio->mute());
}

TEST_F(SoundManagerTest, EveryCuePlaysAnAudibleClipFromItsOwnList) {
    SoundManager* sm = Make();
    struct Cue {
        const char* name;
        std::function<void()> play;
        const char* clip;  // the clip, or the list's name that every variant starts with
        float volume;
    };
    const Cue cues[] = {
        {"PlayClickSound", [sm] { sm->PlayClickSound(); }, "clickSound", 1},
        {"CoinPickup", [sm] { sm->CoinPickup(); }, "coinsPickup", 0.8f},
        {"PlayEnemyDead", [sm] { sm->PlayEnemyDead(); }, "enemyDeadClips", 0.8f},
        {"PlayerDeadDie", [sm] { sm->PlayerDeadDie(); }, "playerDeadClips", 0.8f},
        {"PlayPlayerDead", [sm] { sm->PlayPlayerDead(); }, "playerDeadClips", 0.8f},
        {"PlayBossDead", [sm] { sm->PlayBossDead(); }, "bossDeadClips", 1},
        {"PlayWinGame", [sm] { sm->PlayWinGame(); }, "winGame", 1},
        {"PlayLoseGame", [sm] { sm->PlayLoseGame(); }, "loseGame", 1},
        {"PlayBoss01Attack", [sm] { sm->PlayBoss01Attack(); }, "boss01AttackClips", 1},
        {"PlayBoss02Attack", [sm] { sm->PlayBoss02Attack(); }, "boss02AttackClips", 1},
        {"PlayBoss01AttackSpecial", [sm] { sm->PlayBoss01AttackSpecial(); }, "boss01AttackSpecialClip", 1},
        {"PlayBoss02AttackSpecial", [sm] { sm->PlayBoss02AttackSpecial(); }, "boss02AttackSpecialClip", 1},
        {"PlayReadyGo1", [sm] { sm->PlayReadyGo1(); }, "readyGoClip", 1},
        {"PlayReadyGo2", [sm] { sm->PlayReadyGo2(); }, "readyGoClip1", 1},
        {"Sploosh", [sm] { sm->Sploosh(); }, "mainsploosh", 1},
        {"PlayBoss01Appear", [sm] { sm->PlayBoss01Appear(); }, "boss01Appear", 1},
        {"PlayBoss02Appear", [sm] { sm->PlayBoss02Appear(); }, "boss02Appear", 1},
        {"PlayBoss2Hahah", [sm] { sm->PlayBoss2Hahah(); }, "boss2Hahah", 1},
        {"PlayPlayerWaveAttackCorrect", [sm] { sm->PlayPlayerWaveAttackCorrect(); }, "waveTapCorrect", 1},
        {"PlayPlayerWaveAttackFail", [sm] { sm->PlayPlayerWaveAttackFail(); }, "waveTapFail", 1},
        {"PlayWaveQuicklySound", [sm] { sm->PlayWaveQuicklySound(); }, "waveQuickly", 1},
        {"PlaySwooh", [sm] { sm->PlaySwooh(); }, "Wind", 1},
    };
    AudioMixer::Get().SetDeviceAttached(true);
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.name);
        // Clears what the previous cue left playing, so the peak measured below belongs to this
        // cue alone. The device is marked as attached again afterwards because the test goes on
        // draining the stream itself.
        AudioMixer::Get().Reset();
        AudioMixer::Get().SetDeviceAttached(true);
        EventCapture events;
        cue.play();
        ASSERT_EQ(events.Of("sound").size(), 1u);
        const std::string played = events.Of("sound")[0]["clip"];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: a list cue passes with whichever variant was picked.
        EXPECT_EQ(played.rfind(cue.clip, 0), 0u) << played;
        // The clip is loaded by its logged name, so the expected loudness comes from the variant
        // that really played. For example, a clip peaking at 0.5 with volume 0.8 must leave the
        // mixer at 0.4, and nothing may exceed 1.
        AudioClipPtr clip = AudioClip::Load("Sounds/" + played);
        ASSERT_TRUE(clip);
        EXPECT_GT(Peak(*clip), 0.05f);
        // What reaches the speaker is the clip at the cue's volume.
        EXPECT_NEAR(MixPeak(clip->samples()), std::min(1.0f, Peak(*clip) * cue.volume), 1e-4f);
    }
}

TEST_F(SoundManagerTest, ListCuesHaveSeveralDistinctAudibleVariantsAndUseThemAll) {
    SoundManager* sm = Make();
    struct List {
        const char* name;
        const std::vector<AudioClipPtr>* clips;
        std::function<void()> play;
    };
    const List lists[] = {
        {"enemyDeadClips", &sm->enemyDeadClips, [sm] { sm->PlayEnemyDead(); }},
        {"playerDeadClips", &sm->playerDeadClips, [sm] { sm->PlayPlayerDead(); }},
        {"coinsPickup", &sm->coinsPickup, [sm] { sm->CoinPickup(); }},
        {"bossDeadClips", &sm->bossDeadClips, [sm] { sm->PlayBossDead(); }},
        {"boss01AttackClips", &sm->boss01AttackClips, [sm] { sm->PlayBoss01Attack(); }},
        {"boss02AttackClips", &sm->boss02AttackClips, [sm] { sm->PlayBoss02Attack(); }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_GE(list.clips->size(), 2u);
        std::set<std::string> names;
        for (const AudioClipPtr& c : *list.clips) {
            ASSERT_TRUE(c);
            EXPECT_GT(Peak(*c), 0.05f) << c->name();
            names.insert(c->name());
        }
        // A set drops repeats, so equal sizes mean that no two variants share a name. The check on
        // heard below relies on this, as it tells variants apart by name only.
        EXPECT_EQ(names.size(), list.clips->size());
        for (size_t a = 0; a < list.clips->size(); ++a)
            for (size_t b = a + 1; b < list.clips->size(); ++b)
                EXPECT_NE((*list.clips)[a]->data(), (*list.clips)[b]->data()) << "variants sound different";
        std::set<std::string> heard;
        EventCapture events;
        // Enough plays to make a missed variant very unlikely: with an even random pick among 4
        // clips, the chance of missing one in 60 plays is below one in a million. Equality with
        // names also rules out a clip from outside the list.
        for (int i = 0; i < 60; ++i) list.play();
        for (const Json& e : events.Of("sound")) heard.insert(e["clip"]);
        EXPECT_EQ(heard, names);
    }
}

TEST_F(SoundManagerTest, MusicTracksAreDistinctLoops) {
    SoundManager* sm = Make();
    const AudioClipPtr tracks[] = {sm->mainMenuBackgroundClip, sm->fightEnemiesBackgroundClip,
                                   sm->bossFightBackgroundClip};
    for (const AudioClipPtr& t : tracks) {
        ASSERT_TRUE(t);
        EXPECT_GT(t->length(), 8.0f) << t->name();
        EXPECT_GT(Peak(*t), 0.05f) << t->name();
    }
    // All three pairs are compared by their samples, so one recording under two names would fail.
    EXPECT_NE(tracks[0]->data(), tracks[1]->data());
    EXPECT_NE(tracks[1]->data(), tracks[2]->data());
    EXPECT_NE(tracks[0]->data(), tracks[2]->data());
    sm->PlayBossBackgroundMusic();
    // Runs half a second past the end of the track: a 10 s clip gives 600 + 30 frames. A source
    // that did not loop would have stopped by then.
    TickFrames(static_cast<int>(tracks[2]->length() * 60) + 30);
    EXPECT_TRUE(sm->backgroundAudio->isPlaying()) << "music loops";
}

TEST_F(SoundManagerTest, AWeaponClipNamedByItsRecipePlaysOnTheEffectsSource) {
    SoundManager* sm = Make();
    EventCapture events;
    sm->PlayOneShot(std::string("attackBat1"), 1);
    sm->PlayOneShot(std::string(), 1);
    // Two calls but one event: the call without a clip name must leave no trace in the log.
    ASSERT_EQ(events.Of("sound").size(), 1u);
    EXPECT_EQ(events.Of("sound")[0]["clip"], "attackBat1");
}

TEST_F(SoundManagerTest, ASceneThatCarriesItsOwnManagerKeepsTheFirstAndItsMusicAcrossTheLoad) {
    // Each of these scenes places a manager, the way "GamePlay" does.
    SceneManager::RegisterScene("Tests/SceneWithSound", [] { Make(); });
    SceneManager::LoadScene("Tests/SceneWithSound");
    // LoadScene only queues the load; this carries it out now, and the frame after it lets the new
    // manager settle before Instance is read.
    SceneManager::ProcessPending();
    GameLoop::Frame(1 / 60.f);
    SoundManager* first = SoundManager::Instance.get();
    ASSERT_TRUE(first);
    first->PlayEnemyBackgroundMusic();
    for (int i = 0; i < 30; ++i) GameLoop::Frame(1 / 60.f);
    const float before = first->backgroundAudio->time();

    // Made after the first music cue, so the empty check at the end covers just the second load
    // and the repeated cue.
    EventCapture events;
    SceneManager::LoadScene("Tests/SceneWithSound");
    // Here the queued load is left to the frame loop, as in the running game; the following frames
    // give the second manager time to remove itself.
    for (int i = 0; i < 3; ++i) GameLoop::Frame(1 / 60.f);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(first->backgroundAudio->isPlaying());
    // About half a second had played before the load, while a restart during these three frames
    // would leave the position near 0.05 s.
    EXPECT_GT(first->backgroundAudio->time(), before);
    first->PlayEnemyBackgroundMusic();  // what the battle's intro asks for again
    EXPECT_TRUE(events.Of("music").empty()) << "the track went on without a restart";
}
