#pragma once
#include <deque>
#include <string>

#include "battle/player_state.h"
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class Bone;
class EnemyBase;
class PlayerAnimation;
class PlayerSkin;
class PlayerWeaponTrail;
class SkeletonAnimation;
struct WeaponInfo;

// The street fighter. Taps queue sides; one at a time it either dashes at the nearest enemy of that
// side within reach and strikes it, or swings at the air and pays with half a second of recovery.
// Distances to enemies are measured in x from its hip bone.
class Player : public Behaviour {
public:
    static inline Ref<Player> Instance;
    static constexpr float RECOVERY_TIME = 0.5f;        // seconds of recovery after a miss
    static constexpr float RECOVERY_MOVE_TIME = 0.05f;  // seconds of lunge at its start

    Event<> OnPlayerDeadInEndless;  // the fighter died in the endless run

    // An enemy struck: dies once, then reports the loss on every call.
    void Dead(int dieSide);
    void Setup(const WeaponInfo& weapon);
    // DefaultAttackRange + the weapon's Range, + reachBonus while a skill lends one.
    float AttackRange() const { return attackRange_ + reachBonus; }
    // Seconds a miss holds the fighter: RECOVERY_TIME at the baton's pace, less with a quicker weapon.
    float RecoveryTime() const { return RECOVERY_TIME / strikeSpeed_; }

    // The hip bone's world position (the object's position while no skeleton is built).
    Vector3 Position() const;

    // Queues a side without the tap rules (tests).
    void QueueTap(int side);
    size_t QueuedTaps() const { return inputQueue.size(); }

    PlayerState state = PlayerState::Idle;
    bool isTutorialMode = false;  // an enemy's tutorial runs: only TutorialModeSide is accepted
    int TutorialModeSide = 0;
    Ref<PlayerSkin> playerSkin;
    float DefaultAttackRange = 4;  // world units of reach without a weapon
    float MoveSpeed = 100;         // dash speed, world units per second
    float reachBonus = 0;          // world units of reach a running Rage adds
    int side = -1;                 // side of the current or last strike
    float recoveryTime = 1;        // seconds spent in the current recovery
    Ref<SkeletonAnimation> skeAni;
    Bone* hipBone = nullptr;  // the bone "body"
    Ref<PlayerAnimation> playerAni;
    std::deque<int> inputQueue;  // pending sides, oldest first
    Ref<EnemyBase> markedEnemy;
    float currentAttackAnimationRange = 0;  // the chosen strike's distance, world units
    Ref<PlayerWeaponTrail> playerWeaponTrail;
    Ref<Transform> attackTarget;  // where the target stood when the strike began
    Ref<GameObject> shadowGo;
    std::string shadowFollowBone = "body";
    Ref<Transform> hipTmp;  // kept at the shadow bone's world position

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InputManager_OnTapClicked(int tapSide);
    void ProcessQueue();
    void Strike();
    bool CanQueueTap() const;
    // The struck enemy will not come closer by itself: frozen (the tutorial, a stopped street, no
    // speed, a final state).
    bool TargetCannotComeCloser(const EnemyBase& enemy) const;

    float attackRange_ = 4;
    float strikeSpeed_ = 1;  // the equipped weapon's StrikeSpeed
    bool subscribed_ = false;
};
