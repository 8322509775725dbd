/*
 * Runs the fighter as a small state machine fed by a queue of sides. Update settles Recovery and
 * Attacking first and Idle last, so a state that ends can take the next queued side in the same
 * frame. ProcessInput picks between a hit and a miss, and Attack draws the strike and plays it. On
 * a hit, target and currentAttackInfo carry the choice across frames until the dash arrives and
 * the enemy receives the blow.
 */
#include "prototypes/stick_controller.h"

#include "core/if_alive.h"
#include "core/random_util.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "prototypes/combo_manager.h"
#include "prototypes/stick_enemy.h"
#include "prototypes/stick_enemy_manager.h"

namespace StickDuel {

void StickController::Awake() {
    skeAni = GetComponent<SkeletonAnimation>();
    enemyManager = FindObjectOfType<StickEnemyManager>();
}

void StickController::Start() {
    aniState = skeAni ? skeAni->state() : nullptr;
    Init(animationTestData);
}

// Keeps its own copy of the data, because Idle is played again after each strike and recovery. The
// state is left as it is.
void StickController::Init(const AnimationData& data) {
    animationData = data;
    SetSkin(data.skinName);
    if (aniState) aniState->SetAnimation(0, data.Idle, true);
    IfAlive(&ComboManager::SetData, data);
}

void StickController::SetSkin(const std::string& skinName) {
    if (skeAni && !skinName.empty()) skeAni->SetSkin(skinName);
}

void StickController::Update() {
    // Keys are queued in every state, not just Idle. With both pressed in one frame, left goes
    // first.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) attackQue.push(-1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) attackQue.push(1);

    if (state == StickState::Recovery) {
        recoveryCountTime += Time::deltaTime();
        if (recoveryCountTime >= RecoveryTime) {
            state = StickState::Idle;
            if (aniState) {
                aniState->ClearTrack(0);
                aniState->SetAnimation(0, animationData.Idle, true);
            }
        }
    }
    if (state == StickState::Attacking) {
        if (StickEnemy* enemy = target.get()) {
            const Vector2 me = transform().position(), there = enemy->transform().position();
            // Tested before moving, so a target already within range is struck on the first
            // Attacking frame without a dash.
            if (Vector2::Distance(me, there) <= attackAnimationRange) {
                enemy->Dead(currentAttackInfo);
                state = StickState::Idle;
            } else {
                const Vector3 from = transform().position(), d = enemy->transform().position() - from;
                const float step = MoveSpeed * Time::deltaTime(), length = d.magnitude();
                // At speed 10 a frame of 0.02 seconds gives a step of 0.2, so a gap of 4 is
                // covered by d * 0.05. A gap no longer than the step is closed exactly, which
                // prevents overshooting and a division by zero.
                transform().SetPosition(length <= step ? from + d : from + d * (step / length));
            }
        } else {
            state = StickState::Idle;  // the target is gone (its scene is closing)
        }
    }
    if (state == StickState::Idle) ProcessInput();
}

void StickController::ProcessInput() {
    if (attackQue.empty()) return;
    const int side = attackQue.front();
    attackQue.pop();
    StickEnemy* front = enemyManager ? enemyManager->GetFrontEnemy(side) : nullptr;
    const Vector2 me = transform().position();
    // Strictly nearer: at the default range of 5, an enemy at exactly 5 units is a miss.
    if (front && Vector2::Distance(me, front->transform().position()) < canAttackRange) {
        target = front;
        // Called before the dash, so the chosen enemy cannot strike while the fighter closes in.
        front->WaitDead();
        Attack(side);
        state = StickState::Attacking;
        EventLog::Emit("stick_attack", Json{{"side", side}, {"hit", true}});
    } else {
        Attack(side);  // a swing at the air
        state = StickState::Recovery;
        // Drops the sides queued before the miss; those pressed during the recovery are queued
        // afterwards and taken once it ends.
        attackQue = {};
        recoveryCountTime = 0;
        EventLog::Emit("stick_attack", Json{{"side", side}, {"hit", false}});
    }
}

// The fighter's skeleton is drawn facing −x, so facing left is its unflipped pose.
void StickController::LookAtSide(int side) {
    if (Skeleton* s = skeAni ? skeAni->skeleton() : nullptr) s->ScaleX = side == -1 ? 1.0f : -1.0f;
}

void StickController::Attack(int side) {
    currentAttackSide = side;
    LookAtSide(side);
    ComboManager* combo = ComboManager::Instance.get();
    currentAttackInfo = combo ? combo->GetAttackInfo() : StickAttackInfo{};
    if (aniState) {
        aniState->ClearTrack(0);
        aniState->SetAnimation(0, currentAttackInfo.animationName, false);
        // Queued behind the strike, which does not loop, so the stance returns by itself when the
        // strike ends.
        aniState->AddAnimation(0, animationData.Idle, true, 0);
    }
    if (combo) combo->UpdateAttack(currentAttackInfo);
}

std::string StickController::GetDeadAnimation(AttackType type) const {
    switch (type) {
        case AttackType::Up:
            return RandomUtil::GetARandomFromList(upDeadAnis);
        case AttackType::Down:
            return RandomUtil::GetARandomFromList(downDeadAnis);
        case AttackType::Side:
            return RandomUtil::GetARandomFromList(sideDeadAnis);
    }
    Log::Error("Attack type not found : " + AttackTypeName(type));
    return "";
}

// Update has no branch for Dead, so from here the fighter neither moves nor takes a side. The
// state is set and the event sent even without an animation state.
void StickController::OnDead(const EnemyAttackInfo& attackInfo) {
    state = StickState::Dead;
    EventLog::Emit("stick_dead", Json{{"type", AttackTypeName(attackInfo.attackType)}});
    if (!aniState) return;
    aniState->ClearTrack(0);
    const std::string death = GetDeadAnimation(attackInfo.attackType);
    if (!death.empty()) aniState->SetAnimation(0, death, false);
}

}  // namespace StickDuel
