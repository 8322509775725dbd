#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class SkeletonAnimation;

// A drop shadow under a skeletal character: hidden for a moment after the character appears, then
// kept under one of its bones horizontally.
class ShadowContrller : public Behaviour {
public:
    std::string shadowBone;  // bone name; a missing bone leaves the shadow where it was placed
    Ref<GameObject> shadowGo;
    Ref<SkeletonAnimation> skeAni;   // on the same object
    float shadowAppearTime = 0.35f;  // seconds
    float shadowCount = 0;           // seconds since creation

protected:
    void Awake() override;
    void Update() override;
};
