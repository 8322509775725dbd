#pragma once
#include "platform/animation/skeleton_animation.h"
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

// A fixed tint for a skeletal character, applied when it starts.
class SetSkeColor : public Behaviour {
public:
    Ref<SkeletonAnimation> skeAni;  // on the same object
    Color startColor = Color::white();

protected:
    void Awake() override { skeAni = gameObject()->GetComponent<SkeletonAnimation>(); }
    void Start() override {
        if (skeAni) skeAni->SetColor(startColor);
    }
};
