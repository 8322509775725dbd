/*
 * Restarts the burst's animator from the beginning on each call, looking the animator up late if
 * the call precedes Start.
 */
#include "meta/reward_burst_animation.h"

#include "platform/object/game_object.h"

void RewardBurstAnimation::Start() {
    if (!BurstAnimator) BurstAnimator = GetComponent<Animator>();
}

void RewardBurstAnimation::ShowStartAnimation() {
    if (!BurstAnimator) BurstAnimator = GetComponent<Animator>();
    if (!BurstAnimator) return;
    BurstAnimator->Rebind();
    BurstAnimator->SetTrigger("Running");
}
