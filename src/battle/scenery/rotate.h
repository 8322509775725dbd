#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/transform.h"
#include "platform/time/time.h"

// Turns its object about the vertical axis at 100 degrees per second of game time.
class Rotate : public Behaviour {
public:
    Vector3 angle;  // Euler angles, degrees

protected:
    void Start() override { angle = transform().localEulerAngles(); }
    void Update() override {
        angle.y += Time::deltaTime() * 100;
        transform().SetLocalEulerAngles(angle);
    }
};
