#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

// The street's ground, reachable by the scene.
class GroundController : public Behaviour {
public:
    static inline Ref<GroundController> Instance;

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }
};
