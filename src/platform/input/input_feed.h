#pragma once
#include <functional>

#include "platform/input/input.h"

// One piece of input as a back end or the driver hands it to Input: what a replay records and
// feeds again. Positions are screen pixels, origin bottom left.
struct InputFeed {
    enum class Kind : char { Down = 'd', Move = 'm', Up = 'u', Touch = 't', KeyDown = 'k', KeyUp = 'K' };
    Kind kind = Kind::Down;
    Vector2 position;
    int finger = 0;  // Touch
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;  // KeyDown, KeyUp

    // Hands it to Input as the back end did (PointerDown, TouchEvent, KeyDown …).
    void Apply() const;

    // Sees every piece handed to Input, the built-in player's too (GameLoop::Stepping() tells them
    // apart). One at a time; empty = none.
    static void SetObserver(std::function<void(const InputFeed&)> observer);
    static void Notify(const InputFeed& feed);
};
