#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class Bone;
class SkeletonAnimation;
class TrailRenderer;

// Draws the trail behind the blade: keeps the trail's base and tip on the two weapon bones that
// the equipped weapon names.
class PlayerWeaponTrail : public Behaviour {
public:
    void Off();

    Ref<Transform> baseTransfrom;
    Ref<Transform> tipTransfrom;
    Ref<SkeletonAnimation> skeAni;
    Bone* posBone1 = nullptr;  // the weapon's trail bones, found at start
    Bone* posBone2 = nullptr;
    Ref<GameObject> trailGo;
    Ref<TrailRenderer> trail;
    bool Use = true;  // the trail is drawn

protected:
    void Start() override;
    void LateUpdate() override;
};
