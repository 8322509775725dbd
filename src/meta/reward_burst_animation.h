#pragma once
#include "platform/animation/animator.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

// The light burst behind the reward pop-up's coins, played when the coins are paid.
class RewardBurstAnimation : public Behaviour {
public:
    void ShowStartAnimation();

    Ref<Animator> BurstAnimator;  // taken from this object when it starts, if not set

protected:
    void Start() override;
};
