#pragma once
#include "platform/object/behaviour.h"

// One cube of the cube runner's row, on the left (−1) or the right (+1) of the player.
class EnemyCube : public Behaviour {
public:
    enum class EnemyCubeState { Idle = 0, Running = 1, Trigger = 2, Dead = 3 };

    void SetSide(int side);
    int side() const { return side_; }
    // Slides `distance` towards the centre over 0.1 seconds, from wherever it is.
    void Move(float distance);

    static constexpr float MoveTime = 0.1f;       // seconds
    EnemyCubeState state = EnemyCubeState::Idle;  // not changed by the game

private:
    int side_ = 0;  // 0 until set
};
