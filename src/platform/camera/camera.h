#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"

// An orthographic 2D camera: it shows `orthographicSize` world units from its centre to the top edge
// of the screen, and the width that the screen's aspect ratio gives. The first enabled camera tagged
// "MainCamera" (or the first camera) is `main`. Rotation (z) and the shake offset come from the rig.
class Camera : public Behaviour {
public:
    static Camera* main();

    float orthographicSize = 5;  // half the visible height, world units
    Color backgroundColor = Color::Hex(0x1B1F2A);

    // World units <-> screen pixels (origin bottom left).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float pixelsPerUnit() const;
    float aspect() const;
};
