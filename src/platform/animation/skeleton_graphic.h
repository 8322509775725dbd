#pragma once
#include "platform/animation/skeleton_animation.h"

// A skeleton drawn as a user-interface widget: same data, state and calls as SkeletonAnimation,
// drawn in canvas space at the object's position (canvas units, origin bottom left) with
// `unitsPerSkeletonUnit` canvas units per skeleton unit. While frozen it neither advances nor
// reports anything, holding its current pose (an intro banner waits frozen until the fight starts).
//
//   banner->Freeze();  ...  banner->Unfreeze();
class SkeletonGraphic : public SkeletonAnimation {
public:
    SkeletonGraphic() { unitsPerSkeletonUnit = 100; }

    bool freeze = false;  // authored start state too
    void Freeze() { freeze = true; }
    void Unfreeze() { freeze = false; }

    void UpdateAnimation(float delta) override {
        if (freeze) return;
        SkeletonAnimation::UpdateAnimation(delta);
    }

protected:
    DrawSpace space() const override { return DrawSpace::Canvas; }
};
