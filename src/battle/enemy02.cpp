/*
 * Slides a surviving enemy away from the fighter, then lets the end of its hit animation start the
 * strike.
 */
#include "battle/enemy02.h"

#include "battle/enemy_manager.h"
#include "platform/animation/animation_state.h"
#include "platform/time/tweens.h"

void Enemy02::TakeDamage() {
    EnemyBase::TakeDamage();
    if (Health > 0) {
        state = EnemyBaseState::BeHit;
        if (aniState) aniState->SetAnimation(0, BeHitName, false);
        // Side points away from the fighter: at x = -2 on the left, it slides to -6.
        DOMoveX(transform(), transform().position().x + static_cast<float>(Side()) * KnockBack, KnockBackTime);
    } else {
        Dead();
    }
}

void Enemy02::CompleAnimationCallBack(const std::string& aniName) {
    if (aniName != BeHitName || state == EnemyBaseState::Dead) return;
    state = EnemyBaseState::Attacking;
    if (enemyManager) enemyManager->EnemyAttack(this);
}
