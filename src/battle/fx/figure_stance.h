#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class EnemyBase;
class Player;
class SkeletonAnimation;

// How a battle figure stands in its drawing beyond what its animation says. Near its opponent it
// leans in: the feet are drawn a step back and the upper body reaches forward, so two bodies a
// strike apart still read as two instead of one drawn over the other. Struck, it recoils over real
// time: it tilts away from the blow, squashes and slides back a little, then settles; a fallen fighter
// stays thrown back, so it does not lie under the one that felled it. Pictures only:
// it sets the skeleton's drawAdjust and never a position or a timing the fight reads.
class FigureStance : public Behaviour {
public:
    float Near = 1.8f;           // world units between the figures (origins) within which the lean is full
    float Far = 3.6f;            // no lean from this distance on
    float Overlap = 0.8f;        // below this the figures pass each other (a jump over): the lean fades
    float StepBack = 0.85f;      // world units the feet are drawn away from the opponent at full lean
    float Reach = 0.1f;          // forward shear at full lean: world units per unit of height
    float ReleaseTime = 0.2f;    // seconds (real) a lean takes to let go once the opponent is gone
    float RecoilTime = 0.4f;     // seconds (real) of a recoil
    float RecoilTilt = 11;       // degrees away from the blow at a full recoil
    float RecoilSlide = 0.6f;    // world units the drawing slides back at a full recoil
    float RecoilSquash = 0.14f;  // share of the height lost at a full recoil (the width grows half as much)
    float FallSlide = 2.2f;      // world units a fallen fighter lies away from the blow that felled it

    Ref<SkeletonAnimation> skeAni;

    // A blow travelling along `dir` (+1 to the right) struck this figure; `strength` 0..1.
    void Recoil(int dir, float strength);
    // The drawing's lean at this moment: 0..1 and the side it leans to (-1, 0, +1).
    float lean() const { return lean_; }
    int leanSide() const { return leanSide_; }
    float recoil() const;  // 0..1, the recoil's present size

    // Where a world point of this figure's drawing (given without the stance) is drawn now.
    Vector3 Drawn(Vector3 world) const;

    // How much a figure at signed distance `d` (opponent minus self, along x) leans: 0..1.
    float LeanFor(float d) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Signed distance to the opponent that this figure leans toward now; 0 = none.
    float Opponent() const;

    static std::vector<FigureStance*>& Enemies();  // the enemies' stances, for the fighter to scan

    Ref<EnemyBase> enemy_;  // set when this figure is an enemy
    Ref<Player> player_;    // set when this figure is the fighter
    float lean_ = 0;
    int leanSide_ = 0;
    float recoilAge_ = 1e9f;  // seconds (real) since the last recoil began
    float recoilStrength_ = 0;
    int recoilDir_ = 1;
    bool listed_ = false;
};
