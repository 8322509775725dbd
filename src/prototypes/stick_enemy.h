#pragma once
#include "platform/animation/skeleton_animation.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "prototypes/stick_animation_data.h"

namespace StickDuel {

class EnemyAnimationData;
class StickController;
class StickEnemyManager;

// A duel enemy: runs at the stick fighter from its side and kills it on reaching its attack range,
// unless the fighter strikes first. A killed enemy plays its death and then goes back to its pool.
class StickEnemy : public Behaviour {
public:
    enum class StickEnemyState { None = 0, Running = 1, Triggered = 2, Attack = 3, Hit = 4, Dead = 5 };
    enum class StickEnemyType { Enemy01 = 0, Enemy02 = 1, Enemy03 = 2 };

    static constexpr float TO_PLAYER_DISTANCE = 10.0f;  // how far from the fighter an enemy starts

    // Starts a run at the fighter from `side` (−1 left, +1 right) at `moveSpeed` units a second.
    void Init(int side, float moveSpeed);
    void Attack();
    void Dead(const StickAttackInfo& attackInfo);
    void WaitDead();  // the fighter has chosen it: it keeps coming, and no longer strikes
    void Pause();     // freezes its animation
    void Resume();
    void MoveToPlayer();
    void LookAt(int side);

    StickEnemyState state = StickEnemyState::None;
    int side = 0;
    int attackRange = 1;  // units; authored with the template
    int HealthMax = 1;
    int health = 1;
    EnemyAnimationData* aniData = nullptr;  // on its own object
    float moveSpeed = 0;                    // units a second
    SkeletonAnimation* skeAni = nullptr;    // on its own object
    AnimationState* aniState = nullptr;
    Ref<StickController> stickController;
    Ref<StickEnemyManager> enemyManger;

protected:
    void Awake() override;
    void Update() override;

private:
    Routine BackToPool(float seconds);
};

}  // namespace StickDuel
