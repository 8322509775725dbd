#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Animator;
class EndlessDialog;
class EnemyManager;
class Player;
class Text;

// Runs the endless scene: the "GET READY" / "FIGHT!" intro, then waves that grow with their number
// until the fighter dies, each announced by its "WAVE n" banner and counted towards the best-wave
// record; 1.8 s after the fighter's death it opens the result dialog. A revive and a return from the
// endless boss load the scene again with the wave counter kept, so the run goes on with the next
// wave; the pause dialog's replay starts the run over.
class EndlessSceneController : public Behaviour {
public:
    static constexpr int BossWave = 15;         // every this many waves the run meets the endless boss
    static constexpr float ResultDelay = 1.8f;  // seconds of game time from the death to the dialog
    static constexpr const char* BossScene = "EndlessBoss";

    void StartGame();
    void CreateWave();
    void OnEnemyDead(Object* enemy);
    void Player_OnPlayerDeadInEndless();

    // The hand-over to the endless boss: whether clearing wave `wave` sends the run to the boss duel
    // (scene BossScene) rather than on to the next wave.
    static bool ClearedWaveGoesToBoss(int wave);

    // The pause dialog's replay: the run starts over from the first wave, as the result's replay
    // does. A wave the run has already reached is not reached again by starting over, so the new
    // run's first wave adds nothing to the best wave or the waves started. Refused once the fighter
    // is down: the result (and its revive offer) follows.
    void RestartRun();
    // The fighter is down: the run's end is decided and its result follows.
    bool RunIsOver() const { return resultAsked_; }

    float WaitingEnemyTime = 0.8f;  // seconds of game time before the next wave (and the first)
    Ref<Player> player;
    Ref<EnemyManager> enemyManager;
    Ref<Text> waveText;  // "WAVE n"; its parent object carries the banner's animator
    Ref<EndlessDialog> endlessDialog;
    Ref<Animator> ReadyAnimator;  // the intro label's animator; its object has the Text
    int bestwave = 0;             // the wave just started, as written to the record

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine IntroText();
    Routine WaveTimer();
    void SetReadyText(const char* text);

    bool listening_ = false;
    bool resultAsked_ = false;  // the fighter dies once per scene; its death opens one dialog
    // Set by RestartRun for the scene it loads: that run's first wave was counted by the run it
    // replaces.
    static inline bool restartCarriesFirstWave_ = false;
    bool firstWaveCounted_ = false;  // this scene's first wave is one the records already hold
    bool anyWaveStarted_ = false;
};
