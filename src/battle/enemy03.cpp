/*
 * Handles a hit on an enemy that survives by changing sides. TakeDamage ends in Dead or plays the
 * reappearing animation while EnemyManager::ReflectEnemy moves the enemy and its list entry
 * across. An event of that animation then reaches EventCallBack, which strikes through
 * Enemy03Attack2 without a distance test.
 */
#include "battle/enemy03.h"

#include "battle/enemy_manager.h"
#include "battle/slow_motion_manager.h"
#include "core/logic_m.h"
#include "core/store_keys.h"
#include "platform/animation/animation_state.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/pref_store.h"
#include "ui/hud/tutorial_mode.h"

void Enemy03::TakeDamage() {
    EnemyBase::TakeDamage();
    if (Health <= 0) {
        Dead();
        return;
    }
    SetAnimationTimeScale(1);
    if (aniState)
        if (TrackEntry* e = aniState->SetAnimation(0, AppearName, false)) e->TimeScale = 0.9f;
    // Init, which works out the facing from the side, is not run here, so the skeleton is mirrored
    // by hand to match the side ReflectEnemy is about to change.
    if (skeAni && skeAni->skeleton()) skeAni->skeleton()->ScaleX = -skeAni->skeleton()->ScaleX;
    if (enemyManager) enemyManager->ReflectEnemy(this);
    if (tutorialMode) tutorialMode->TutorialModeSideChangeForEnemy3();
    if (PrefStore::GetInt(StoreKeys::IsSlow) != 0 && !LogicM::isPaused && SlowMotionManager::Instance)
        SlowMotionManager::Instance->_SlowOnHit();
}

void Enemy03::EventCallBack(const std::string& eventName) {
    // A strike that lands in the same frame as its event has already killed it.
    if (eventName != AttackPlayerEvent || state == EnemyBaseState::Dead) return;
    state = EnemyBaseState::Attacking;
    if (enemyManager) enemyManager->Enemy03Attack2(this);
}

void Enemy03::CompleAnimationCallBack(const std::string& aniName) {
    if (aniName == BeHitName && aniState) aniState->SetAnimation(0, AppearName, false);
}
