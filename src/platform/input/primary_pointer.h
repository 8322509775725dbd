#pragma once
#include <cstdint>
#include <optional>

#include "platform/input/input.h"

// A back end's mouse and fingers turned into the engine's input by the phone's rule: every finger
// is a touch, and the first one down while the mouse is up also drives the primary pointer, so a
// click and a tap are each one press. Every finger that lands is a tap of its own (logged as one),
// whichever drives the pointer. One per back end; positions are game screen pixels, origin
// bottom left.
class PrimaryPointer {
public:
    void MouseDown(Vector2 position);
    void MouseMove(Vector2 position);
    // A release without its press (one that began outside the game) is ignored: false.
    bool MouseUp(Vector2 position);
    // Began, Moved, Ended or Canceled; `finger` is the back end's own id for it.
    void Finger(std::int64_t finger, Vector2 position, TouchPhase phase);

private:
    bool mouseDown_ = false;
    std::optional<std::int64_t> primary_;  // the finger acting as the pointer
};
