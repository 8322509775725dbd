#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Animator;
class BossPlayer;
class BossSceneController;
class Player;
class SkeletonGraphic;
class Text;

// Runs one attempt at an adventure level in the battle scene: the level select or an immediate
// start, the "GET READY" / "FIGHT!" intro, then the enemy waves (or, every tenth level, the boss
// duel); it counts the kills and turns them into the reward. The scene is loaded again for every
// replay, next level or revive, so one GameManager lives for exactly one attempt.
class GameManager : public Behaviour {
public:
    static inline Ref<GameManager> Instance;
    static constexpr float ResultDelay = 1.8f;  // seconds of game time before the result dialog
    static constexpr int CoinsPerKill = 3;
    static constexpr float IntroLength = 1.7f;  // seconds (real) of the banner, used when it cannot play

    void StartGame();
    void OnEnemyDead(Object* enemy);
    // EnemyManager's report that `lastKill` was the last enemy of the last wave. The level is won
    // once this manager has counted that kill too, whichever of the two heard the death first, so
    // the last kill is always paid for.
    void OnLastWaveCleared(Object* lastKill);
    void Win();
    void Lose();
    static bool IsBossLevel(int level) { return level % 10 == 0; }

    Ref<SkeletonGraphic> skeGraphicReady;  // intro banner; its animation's completion starts the fight
    Ref<BossSceneController> bossSceneController;
    Ref<Player> player;
    Ref<BossPlayer> bossPlayer;
    bool IsEnd = false;
    int Soul = 0;            // kills in this scene
    int EnemyDeadCount = 0;  // kills since the fight began
    bool IsGameStarted = false;
    Ref<Animator> ReadyAnimator;  // the intro text's animator (trigger "On"); its object has the Text
    int coins = 0;                // the reward fixed at the win or loss

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetReadyText(const char* text);
    void ReadyTrigger();
    void OnIntroComplete(const std::string& animationName);
    void Finish(bool won);
    Routine IntroText();
    Routine IntroWithoutBanner();

    bool introSubscribed_ = false;
    bool introDone_ = false;
    Ref<Object> lastCounted_;     // the death OnEnemyDead counted last
    bool countedAny_ = false;     // lastCounted_ means something (a death may come without an object)
    Ref<Object> clearedBy_;       // the last wave's last kill, reported before it was counted
    bool winOnCount_ = false;     // clearedBy_ is waiting for its count
    int revivesAtStart_ = 0;      // revives used in the level when this attempt began
    bool reviveAtStart_ = false;  // this attempt is a revive's
};
