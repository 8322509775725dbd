#pragma once
#include <deque>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class BossController;
class BossPlayer;
class EndlessDialog;
class WaveUI;

// The referee of the endless boss duel: the boss or bosses the run's wave number calls for, fought
// one after the other with a single heart; when the last one falls the run goes back to the endless
// scene with its wave counter kept, and the first failure loses the duel and opens the endless
// result dialog once.
class EndlessBossSceneController : public Behaviour {
public:
    static constexpr float StartDelay = 1.5f;   // seconds of game time from an entrance to the first arrows
    static constexpr float LoseDelay = 2;       // seconds of game time from the final failure to ShowLose
    static constexpr float ResultDelay = 1.8f;  // seconds of game time from ShowLose to the dialog
    static constexpr float ReturnDelay = 1;     // seconds of game time from the last boss's death to the run
    static constexpr const char* RunScene = "Endless";

    void GameOver();
    void GoEnemyScene();
    void ShowLose();
    void StartBossGame();

    // Indices into bossControllers, in fighting order, for the run's wave number `wave`.
    static std::vector<int> BossOrderForWave(int wave);
    // A boss's full health at wave `wave` with the random part `r` (0 to 9).
    static int HealthForWave(int wave, int r) { return r + wave / 2 + 30; }

    std::vector<Ref<BossController>> bossControllers;  // placed inactive; at least two
    Ref<BossPlayer> bossPlayer;
    Ref<WaveUI> waveUI;
    Ref<GameObject> bossUI;   // shown when a boss starts, hidden at the final failure
    bool isGameOver = false;  // taps are ignored; only GameOver() sets it
    Ref<BossController> currentBoss;
    std::deque<Ref<BossController>> bossQueue;  // still to fight, in order
    bool IsRun = false;                         // not read by the game
    Ref<EndlessDialog> endlessDialog;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BossPlayer_OnAttackComplete();
    void BossPlayer_OnBossPlayerDead();
    void WaveUI_OnInputComplete();
    void WaveUI_OnInputFail();
    void BossAnimationController_AppearDone();
    void BossAnimationController_OnAttackComplete();
    void CurrentBoss_OnDead();
    void UnsubscribeBoss();

    bool staticSubscribed_ = false;
    bool loseShown_ = false;  // the duel is lost once, whichever path reports it first
};
