/*
 * Takes one duel enemy from its start beside the fighter to its blow or its death. Init sets it
 * running after the pool hands it out; Update walks it in and calls Attack once it is in range,
 * unless WaitDead has made it Triggered. Attack ends the duel through the fighter's OnDead, while
 * Dead takes the enemy off the manager's lists and has BackToPool switch its object off for reuse.
 */
#include "prototypes/stick_enemy.h"

#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "prototypes/enemy_animation_data.h"
#include "prototypes/stick_controller.h"
#include "prototypes/stick_enemy_manager.h"

namespace StickDuel {

void StickEnemy::Awake() {
    if (!skeAni) skeAni = GetComponent<SkeletonAnimation>();
    if (!aniData) aniData = GetComponent<EnemyAnimationData>();
}

// Runs again on a reused copy, so it resets what the last life left: state, place, facing, health
// and time scale. It relies on skeAni from Awake, so the object must have been activated first.
void StickEnemy::Init(int side_, float moveSpeed_) {
    side = side_;
    moveSpeed = moveSpeed_;
    stickController = FindObjectOfType<StickController>();
    enemyManger = FindObjectOfType<StickEnemyManager>();
    aniState = skeAni ? skeAni->state() : nullptr;
    if (!aniState) {
        Log::Error("state enemy null");
        return;
    }
    aniState->SetAnimation(0, aniData ? aniData->AniRunName : std::string(), true);
    state = StickEnemyState::Running;
    LookAt(side);
    if (stickController) {
        const Vector3 p = stickController->transform().position();
        // With the fighter at x = 2, side -1 starts at 2 - 10 = -8 and side 1 at 12.
        transform().SetPosition({p.x + side * TO_PLAYER_DISTANCE, p.y, p.z});
    }
    health = HealthMax;
    Resume();
}

void StickEnemy::Update() {
    // One enemy's blow halts the others here, because OnDead has set the fighter's state to Dead.
    if (!stickController || stickController->state == StickController::StickState::Dead) return;
    if (state == StickEnemyState::Triggered) {
        MoveToPlayer();
    } else if (state == StickEnemyState::Running) {
        const Vector2 me = transform().position(), fighter = stickController->transform().position();
        if (Vector2::Distance(me, fighter) <= static_cast<float>(attackRange))
            Attack();
        else
            MoveToPlayer();
    }
}

void StickEnemy::MoveToPlayer() {
    if (!stickController) return;
    const Vector3 from = transform().position(), to = stickController->transform().position();
    const Vector3 d = to - from;
    const float step = moveSpeed * Time::deltaTime(), length = d.magnitude();
    // A step that would reach or pass the fighter ends on it. At speed 6 a 0.05 s frame gives 0.3
    // units, so from 3 units away the enemy covers a tenth of d.
    transform().SetPosition(length <= step || length == 0 ? to : from + d * (step / length));
}

void StickEnemy::Attack() {
    state = StickEnemyState::Attack;
    const EnemyAttackInfo info = aniData ? aniData->GetAttackInfo() : EnemyAttackInfo{};
    if (aniState) {
        aniState->ClearTrack(0);
        aniState->SetAnimation(0, info.animationName, false);
    }
    if (stickController) stickController->OnDead(info);
    // This enemy is still in the manager's list and is paused with the rest, so Resume has to come
    // afterwards.
    if (enemyManger) enemyManger->PauseEnemies();
    Resume();  // the one that struck finishes its blow
}

void StickEnemy::Dead(const StickAttackInfo& attackInfo) {
    if (aniState) {
        aniState->ClearTrack(0);
        if (aniData) aniState->SetAnimation(0, aniData->GetDeadAnimation(attackInfo), false);
    }
    if (enemyManger) enemyManger->RemoveEnemy(this);
    // It stops where it fell rather than walking on, and its pooled object is freed once the death
    // has played, so the pool reuses it.
    state = StickEnemyState::Dead;
    const TrackEntry* death = aniState ? aniState->GetCurrent(0) : nullptr;
    // A death of 1 s frees the object after 1.4 s; without a current animation the wait is 0.5 s.
    StartRoutine(BackToPool(death && death->animation ? death->duration() + 0.4f : 0.5f));
}

Routine StickEnemy::BackToPool(float seconds) {
    co_await Seconds(seconds);
    // An inactive object is what Pooling::GetPooledObject takes as free.
    gameObject()->SetActive(false);
}

void StickEnemy::WaitDead() { state = StickEnemyState::Triggered; }

void StickEnemy::Pause() {
    if (skeAni) skeAni->SetTimeScale(0);
}

void StickEnemy::Resume() {
    if (skeAni) skeAni->SetTimeScale(1);
}

// The enemy skeletons are drawn facing +x, so one on the right turns round to face the fighter.
void StickEnemy::LookAt(int side_) {
    if (Skeleton* s = skeAni ? skeAni->skeleton() : nullptr) s->ScaleX = side_ > 0 ? -1.0f : 1.0f;
}

}  // namespace StickDuel
