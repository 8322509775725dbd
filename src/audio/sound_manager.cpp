/*
 * Plays the game's effects through one audio source and its music through another, skipping any
 * source that is not set. Awake decides which copy becomes Instance, and only that copy subscribes
 * to the two sound switches and the application's pause, so only it unsubscribes in OnDestroy. The
 * named cues funnel through PlayOneShot, directly or by way of PlayRandom, while the three music
 * calls share PlayMusic. The flag musicHeldByPause links PauseMusic with the pause handler and
 * decides whether returning to the application restarts the music.
 */
#include "audio/sound_manager.h"

#include "core/game_info.h"
#include "core/random_util.h"
#include "platform/app/application.h"
#include "platform/object/game_object.h"

void SoundManager::Awake() {
    // A second copy must return before the subscriptions below, or its handlers would be attached
    // beside those of the surviving instance.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    if (playOneShotAudio) {
        playOneShotAudio->SetVolume(Volume);
        playOneShotAudio->SetLoop(false);
    }
    if (backgroundAudio) backgroundAudio->SetLoop(true);
    GameInfo::SoundOn.OnChanged.Subscribe(this, &SoundManager::SoundOn_OnChanged);
    // Subscribing is not relied on to report the present value, so a switch that is already off is
    // applied by hand here.
    if (!GameInfo::SoundOn.Value()) SoundOn_OnChanged(false);
    GameInfo::MusicBgOn.OnChanged.Subscribe(this, &SoundManager::MusicBgOn_OnChanged);
    if (!GameInfo::MusicBgOn.Value()) MusicBgOn_OnChanged(false);
    Application::OnApplicationPause.Subscribe(this, &SoundManager::Application_OnApplicationPause);
    DontDestroyOnLoad(gameObject());
}

// The kept manager only dies with the process (or a test's reset of the world); the switches'
// events outlive it, so it leaves them then.
void SoundManager::OnDestroy() {
    // A duplicate removed by Awake also ends up here; without this test it would clear the
    // Instance that still belongs to the survivor.
    if (Instance.get() != this) return;
    GameInfo::SoundOn.OnChanged.Unsubscribe(this, &SoundManager::SoundOn_OnChanged);
    GameInfo::MusicBgOn.OnChanged.Unsubscribe(this, &SoundManager::MusicBgOn_OnChanged);
    Application::OnApplicationPause.Unsubscribe(this, &SoundManager::Application_OnApplicationPause);
    Instance = nullptr;
}

void SoundManager::PauseMusic() {
    musicHeldByPause = false;  // paused by the game itself: only the game plays it again
    if (backgroundAudio) backgroundAudio->Pause();
}

// Out of sight (in the background, under a full-screen ad) the music waits; it comes back only if
// this pause stopped it, so music the pause dialog had paused stays paused.
void SoundManager::Application_OnApplicationPause(bool paused) {
    if (!backgroundAudio) return;
    if (paused) {
        // Music that is already silent is not claimed, and a flag set by an earlier pause is left
        // as it was, so a repeated pause does not lose the resume still owed.
        if (!backgroundAudio->isPlaying()) return;
        backgroundAudio->Pause();
        musicHeldByPause = true;
        return;
    }
    if (!musicHeldByPause) return;
    musicHeldByPause = false;
    backgroundAudio->UnPause();
}

void SoundManager::ResumeMusic() {
    if (backgroundAudio) backgroundAudio->Play();
}

void SoundManager::PlayMusic(const AudioClipPtr& music) {
    // The current track is left alone even when it is paused, so asking for it again does not make
    // it sound; ResumeMusic does that.
    if (!backgroundAudio || !music || backgroundAudio->clip == music) return;
    backgroundAudio->clip = music;
    backgroundAudio->Play();
}

void SoundManager::PlayMenuBackgroundMusic() { PlayMusic(mainMenuBackgroundClip); }
void SoundManager::PlayEnemyBackgroundMusic() { PlayMusic(fightEnemiesBackgroundClip); }
void SoundManager::PlayBossBackgroundMusic() { PlayMusic(bossFightBackgroundClip); }

void SoundManager::PlayOneShot(const AudioClipPtr& clip, float volume) {
    if (playOneShotAudio && clip) playOneShotAudio->PlayOneShot(clip, volume);
}

void SoundManager::PlayOneShot(const std::string& clipName, float volume) {
    // An empty name would otherwise ask for the bare path "Sounds/". A name such as "skillBlock"
    // loads "Sounds/skillBlock", and a null clip is then dropped by the other overload.
    if (clipName.empty()) return;
    PlayOneShot(AudioClip::Load("Sounds/" + clipName), volume);
}

void SoundManager::PlayRandom(const std::vector<AudioClipPtr>& clips, float volume) {
    PlayOneShot(RandomUtil::GetARandomFromList(clips), volume);
}

void SoundManager::SoundOn_OnChanged(bool soundOn) {
    // The switch says "on" while the source wants "mute", hence the negation: true gives
    // SetMute(false). Volume is not touched.
    if (playOneShotAudio) playOneShotAudio->SetMute(!soundOn);
}

void SoundManager::MusicBgOn_OnChanged(bool soundOn) {
    if (backgroundAudio) backgroundAudio->SetMute(!soundOn);
}

void SoundManager::PlayClickSound() { PlayOneShot(clickSound, 1); }
void SoundManager::CoinPickup() { PlayRandom(coinsPickup, 0.8f); }
void SoundManager::PlayEnemyDead() { PlayRandom(enemyDeadClips, 0.8f); }
void SoundManager::PlayerDeadDie() { PlayRandom(playerDeadClips, 0.8f); }
// Shares PlayerDeadDie's list and volume, so calling both for one death would play two clips.
void SoundManager::PlayPlayerDead() { PlayerDeadDie(); }
void SoundManager::PlayBossDead() { PlayRandom(bossDeadClips, 1); }
void SoundManager::PlayWinGame() { PlayOneShot(winGame, 1); }
void SoundManager::PlayLoseGame() { PlayOneShot(loseGame, 1); }
void SoundManager::PlayBoss01Attack() { PlayRandom(boss01AttackClips, 1); }
void SoundManager::PlayBoss02Attack() { PlayRandom(boss02AttackClips, 1); }
void SoundManager::PlayBoss01AttackSpecial() { PlayOneShot(boss01AttackSpecialClip, 1); }
void SoundManager::PlayBoss02AttackSpecial() { PlayOneShot(boss02AttackSpecialClip, 1); }
void SoundManager::PlayReadyGo1() { PlayOneShot(readyGoClip, 1); }
// The clip fields are numbered one behind the cues: ReadyGo1 plays readyGoClip and ReadyGo2 plays
// readyGoClip1.
void SoundManager::PlayReadyGo2() { PlayOneShot(readyGoClip1, 1); }
void SoundManager::Sploosh() { PlayOneShot(mainsploosh, 1); }
void SoundManager::PlayBoss01Appear() { PlayOneShot(boss01Appear, 1); }
void SoundManager::PlayBoss02Appear() { PlayOneShot(boss02Appear, 1); }
void SoundManager::PlayBoss2Hahah() { PlayOneShot(boss2Hahah, 1); }
void SoundManager::PlayPlayerWaveAttackCorrect() { PlayOneShot(waveTapCorrect, 1); }
void SoundManager::PlayPlayerWaveAttackFail() { PlayOneShot(waveTapFail, 1); }
void SoundManager::PlayWaveQuicklySound() { PlayOneShot(waveQuickly, 1); }

void SoundManager::PlayWaveGoodSound(int i) {
    if (i == 1)
        PlayOneShot(wave1Good, 1);
    else if (i == 2)
        PlayOneShot(wave2Nice, 1);
    else if (i == 3)
        PlayOneShot(wave3Impressive, 1);
}

void SoundManager::PlaySwooh() { PlayOneShot(Wind, 1); }
