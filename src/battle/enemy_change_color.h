#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class SkeletonAnimation;

// An optional enemy look: on DeadWithColor (bound to an authored event) the skeleton turns black,
// then fades out.
class EnemyChangeColor : public Behaviour {
public:
    static constexpr float Hold = 3;      // seconds of game time before the fade
    static constexpr float FadeTime = 1;  // seconds

    void DeadWithColor();

protected:
    void Start() override;

private:
    Routine FadeLater();
    Ref<SkeletonAnimation> skeAni;
};
