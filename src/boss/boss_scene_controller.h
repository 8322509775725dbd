#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class BossController;
class BossPlayer;
class WaveUI;

// The referee of an adventure boss duel: picks the level's boss and its health (kept across a
// revive), links the arrow panel's results to the two fighters, passes taps and arrow keys to the
// panel, counts the player's finished attacks for the reward and opens the result dialog.
class BossSceneController : public Behaviour {
public:
    static constexpr int CoinsPerAttack = 20;
    static constexpr int BaseCoins = 20;
    static constexpr float ResultDelay = 1.8f;  // seconds of game time before a result dialog
    static constexpr float LoseDelay = 2;       // seconds of game time from the last failure to ShowLose
    static constexpr float StartDelay = 1.5f;   // seconds of game time from the entrance to the first arrows
    // The bosses' health, authored so that a good player beats the level 10 boss in about half a
    // minute (a completed row costs the boss one point, about two seconds a row) and the last one
    // in little more than a minute.
    static constexpr float HealthAtLevelZero = 10;
    static constexpr float HealthPerLevel = 0.6f;

    // Called once by the level flow after the battle intro of a boss level.
    void StartBossGame();
    void InitBoss();
    void ShowWin();
    void ShowLose();
    // Boss and health for a level: the second boss when level / 10 is odd; HealthAtLevelZero +
    // HealthPerLevel × level, rounded (16 at level 10, 40 at level 50).
    static int BossIndexForLevel(int level) { return (level / 10) % 2 == 1 ? 1 : 0; }
    static int HealthForLevel(int level);
    // Screen half of a pointer x (pixels): -1 left of the middle, +1 from it on.
    static int SideOf(float x);

    Ref<BossPlayer> player;
    Ref<WaveUI> waveUI;
    Ref<GameObject> bossUI;                   // the duel's panel
    std::vector<Ref<BossController>> bosses;  // placed inactive; at least two
    bool isGameOver = false;                  // nothing in the fight sets it
    Ref<BossController> currentBoss;
    int AttackCorrect = 0;  // player attacks that ended with the boss alive
    bool isBossAppered = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BossAnimationController_AppearDone();
    void BossAnimationController_OnAttackComplete();
    void CurrentBoss_OnDead();
    void WaveUI_OnInputComplete();
    void WaveUI_OnInputFail();
    void BossPlayer_OnAttackComplete();
    void UnsubscribeBoss();
    // A duel that could never end (a broken boss asset) is lost at once.
    void LoseUnplayable();

    bool staticSubscribed_ = false;
};
