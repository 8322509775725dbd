#pragma once
#include "platform/base/math.h"

// What a running script command may do to the game: advance it frame by frame and press the
// screen. The headless driver and the window's script run implement it; a command's run gets it as
// its first argument.
class DriverControl {
public:
    virtual ~DriverControl() = default;

    // One fixed 1/60 s frame. Ends the run (by throwing) once --seconds is used up or the game quits.
    virtual void Step() = 0;
    virtual void Advance(double seconds) = 0;
    // Press in one frame, release in the next; pixels counted from the top left of the screen.
    virtual void TapAt(Vector2 topLeft) = 0;
    // Press at `from`, move to `to` over several frames, release there (pixels from the top left).
    virtual void DragAlong(Vector2 from, Vector2 to) = 0;
    // Ends the run as a success (`quit`); does not return.
    [[noreturn]] virtual void Quit() = 0;
};
