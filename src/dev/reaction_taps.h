#pragma once
#include <vector>

#include "platform/object/object.h"

class EnemyBase;

// What a player with a fixed reaction time taps in the street: each enemy that comes within the
// fighter's reach is answered once, the reaction time later, on its side, if it is still within
// reach and not already being struck. An enemy that leaves reach, survives a strike, or whose tap
// was lost (queued behind a miss's recovery) is answered afresh.
class ReactionTaps {
public:
    // Looks at the street once a frame. `now` is the player's own clock (seconds of real time);
    // returns the side to tap in this frame (-1/+1) or 0.
    int Update(float now, float reaction);
    void Clear() { watched_.clear(); }

private:
    // An enemy the player has seen within reach.
    struct Watched {
        Ref<EnemyBase> enemy;
        float dueAt = -1;       // when its tap falls due; negative: none pending
        bool answered = false;  // its tap went out and has not yet been taken up
    };
    std::vector<Watched> watched_;  // in the order they came within reach
    float tutorialDueAt_ = -1;      // a tutorial's asked side, answered like an enemy
    int tutorialSide_ = 0;
};
