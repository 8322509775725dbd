/*
 * Moves a striker along x with two chained tweens, the way back being created once the step in
 * completes.
 */
#include "boss/duel_lunge.h"

#include <cmath>

#include "platform/object/transform.h"
#include "platform/time/tweens.h"

void DuelLunge(Transform& mover, float homeX, float targetX, float reach, float stepTime, float holdTime) {
    const float gap = std::fabs(targetX - homeX) - reach;
    if (gap <= 0) return;
    // Home 0, target 5 and reach 2 give a gap of 3 and a step to 3; a target at -5 gives -3.
    const float to = homeX + (targetX > homeX ? gap : -gap);
    // Otherwise an unfinished lunge would pull x at the same time.
    Tweens::Kill(&mover);
    Transform* t = &mover;  // the tweens die with the transform's object, and their callbacks with them
    DOMoveX(mover, to, stepTime).SetEase(Ease::OutQuad).OnComplete([t, homeX, holdTime] {
        DOMoveX(*t, homeX, 0.25f).SetDelay(holdTime).SetEase(Ease::InOutQuad);
    });
}
