#pragma once
#include "battle/pending_call.h"
#include "platform/behaviour.h"

// The first-encounter hint overlay that points at the side to tap. For now its hint changes are
// only recorded; the overlay object itself is shown and hidden by the enemy.
class TutorialMode : public Behaviour {
public:
    void Initilize(int side) { Side = side; }
    void TutorialModeSideChange() { PendingCall("TutorialMode.TutorialModeSideChange"); }
    void TutorialModeSideChangeForEnemy3() { PendingCall("TutorialMode.TutorialModeSideChangeForEnemy3"); }
    void TutorialModeStatusOn() { PendingCall("TutorialMode.TutorialModeStatusOn"); }
    void AnimateTutorialHand() { PendingCall("TutorialMode.AnimateTutorialHand"); }

    int Side = 0;  // -1 left, +1 right
};
