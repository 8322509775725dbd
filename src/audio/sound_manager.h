#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

// The game's one sound player: an effects source that plays every cue once and a music source that
// loops the background track. It survives scene loads; a later copy (each scene may carry one)
// removes itself. The switches GameInfo.SoundOn and GameInfo.MusicBgOn mute the sources, which go
// on playing silently, so music keeps its place while muted.
class SoundManager : public Behaviour {
public:
    static inline Ref<SoundManager> Instance;  // the surviving instance

    // Music on `backgroundAudio`.
    void PauseMusic();
    void ResumeMusic();  // resumes the current clip, or restarts it when it is not paused
    // Each starts its track from the beginning unless that track is already the current one, so
    // the music carries on across scenes without a restart.
    void PlayMenuBackgroundMusic();
    void PlayEnemyBackgroundMusic();
    void PlayBossBackgroundMusic();

    // Any clip once on the effects source at `volume` times its volume (weapon strikes).
    void PlayOneShot(const AudioClipPtr& clip, float volume);
    // The same for a clip named by its recipe in "Sounds" (weapon records name their clips).
    void PlayOneShot(const std::string& clipName, float volume);

    // Handlers of the two switches.
    void SoundOn_OnChanged(bool soundOn);
    void MusicBgOn_OnChanged(bool soundOn);
    void Application_OnApplicationPause(bool paused);

    // Effect cues: one clip once on the effects source, over whatever is playing. A list cue picks
    // one variant at random.
    void PlayClickSound();
    void CoinPickup();
    void PlayEnemyDead();
    void PlayerDeadDie();
    void PlayPlayerDead();
    void PlayBossDead();
    void PlayWinGame();
    void PlayLoseGame();
    void PlayBoss01Attack();
    void PlayBoss02Attack();
    void PlayBoss01AttackSpecial();
    void PlayBoss02AttackSpecial();
    void PlayReadyGo1();
    void PlayReadyGo2();
    void Sploosh();
    void PlayBoss01Appear();
    void PlayBoss02Appear();
    void PlayBoss2Hahah();
    void PlayPlayerWaveAttackCorrect();
    void PlayPlayerWaveAttackFail();
    void PlayWaveQuicklySound();
    void PlayWaveGoodSound(int i);  // 1 good, 2 nice, 3 impressive; any other rating plays nothing
    void PlaySwooh();

    Ref<AudioSource> playOneShotAudio;  // every effect; never loops
    Ref<AudioSource> backgroundAudio;   // the music; loops
    std::vector<AudioClipPtr> enemyDeadClips;
    std::vector<AudioClipPtr> playerDeadClips;
    std::vector<AudioClipPtr> coinsPickup;
    AudioClipPtr mainMenuBackgroundClip;
    AudioClipPtr fightEnemiesBackgroundClip;
    AudioClipPtr bossFightBackgroundClip;
    AudioClipPtr clickSound;
    std::vector<AudioClipPtr> bossDeadClips;
    float Volume = 1;  // of the effects source, applied when the manager is created
    AudioClipPtr winGame;
    AudioClipPtr loseGame;
    std::vector<AudioClipPtr> boss01AttackClips;
    std::vector<AudioClipPtr> boss02AttackClips;
    AudioClipPtr boss01AttackSpecialClip;
    AudioClipPtr boss02AttackSpecialClip;
    AudioClipPtr readyGoClip;   // "GET READY" at a battle's start
    AudioClipPtr readyGoClip1;  // "FIGHT!" when the fight begins
    AudioClipPtr mainsploosh;
    AudioClipPtr boss01Appear;
    AudioClipPtr boss02Appear;
    AudioClipPtr boss2Hahah;
    AudioClipPtr waveTapCorrect;
    AudioClipPtr waveTapFail;
    AudioClipPtr waveQuickly;
    AudioClipPtr wave1Good;
    AudioClipPtr wave2Nice;
    AudioClipPtr wave3Impressive;
    AudioClipPtr Wind;
    bool musicHeldByPause = false;  // the application's pause stopped the music and owes it back

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayMusic(const AudioClipPtr& music);
    void PlayRandom(const std::vector<AudioClipPtr>& clips, float volume);
};
