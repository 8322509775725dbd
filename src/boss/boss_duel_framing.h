#pragma once
#include "battle/battle_street.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class CameraRig;

// Brings the battle camera closer when a boss steps in: the street fight's wide view keeps far
// enemies in sight, a duel of two figures wants them large. Sits on each boss; acts when the boss
// is activated for its fight.
class BossDuelFraming : public Behaviour {
public:
    Ref<CameraRig> cameraRig;
    float ScreenSize = 12;                  // half the visible height during the duel, world units
    float GroundY = BattleStreet::GroundY;  // world y of the fighters' feet
    float GroundShare = 0.22f;              // of the visible height, below the feet
    float Duration = 1.2f;                  // seconds of game time for the move

protected:
    void OnEnable() override;

private:
    bool done_ = false;
};
