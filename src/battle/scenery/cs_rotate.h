#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/transform.h"

// Turns its object by fixed angles every frame, so its speed follows the frame rate.
class csRotate : public Behaviour {
public:
    float XRotateSpeed = 0;  // degrees per frame
    float YRotateSpeed = 0;  // degrees per frame
    float ZRotateSpeed = 0;  // degrees per frame

protected:
    void Update() override {
        const Vector3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({e.x + XRotateSpeed, e.y + YRotateSpeed, e.z + ZRotateSpeed});
    }
};
