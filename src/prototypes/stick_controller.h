#pragma once
#include <queue>
#include <string>
#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "prototypes/stick_animation_data.h"

namespace StickDuel {

class StickEnemy;
class StickEnemyManager;

// The stick fighter of the duel prototype. The arrow keys queue sides; standing idle it takes one:
// with an enemy of that side close enough it dashes at it and kills it, otherwise it swings at the
// air, recovers and forgets the keys queued meanwhile. An enemy that reaches it kills it.
class StickController : public Behaviour {
public:
    enum class StickState { None = 0, Idle = 1, Moving = 2, Attacking = 3, Recovery = 4, Skilling = 5, Dead = 6 };

    void Init(const AnimationData& data);
    void Attack(int side);
    void OnDead(const EnemyAttackInfo& attackInfo);
    // A random death of the fighter's list for that type; an unknown type logs an error, gives "".
    std::string GetDeadAnimation(AttackType type) const;
    void SetSkin(const std::string& skinName);
    void LookAtSide(int side);

    StickState state = StickState::None;  // input is taken only while Idle
    AnimationData animationTestData;      // what Init is given at the start
    float canAttackRange = 5;             // units: an enemy nearer than this can be struck
    float attackAnimationRange = 2;       // units: the dash ends and the blow lands this near
    float MoveSpeed = 10;                 // units a second while dashing
    float RecoveryTime = 1;               // seconds after a miss
    float recoveryCountTime = 0;
    std::vector<std::string> downDeadAnis;
    std::vector<std::string> upDeadAnis;
    std::vector<std::string> sideDeadAnis;
    AnimationData animationData;
    SkeletonAnimation* skeAni = nullptr;  // on its own object
    AnimationState* aniState = nullptr;
    int currentAttackSide = 0;
    std::queue<int> attackQue;  // sides pressed and not yet taken
    Ref<StickEnemy> target;
    Ref<StickEnemyManager> enemyManager;
    StickAttackInfo currentAttackInfo;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ProcessInput();
};

}  // namespace StickDuel
