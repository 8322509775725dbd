#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/event.h"

// Turns a tap on the screen into a side: -1 for the left half, +1 for the right half. Taps on
// widgets, and taps before the fight has begun, never become sides.
class InputManager : public Behaviour {
public:
    static Event<int> OnTapClicked;  // the tapped side; outlives scenes

    // The side of a screen x (pixels): the width halved in integers splits the halves.
    static int SideOf(float x);

protected:
    void Update() override;
};
