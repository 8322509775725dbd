/*
 * Passes every finger on as a touch and lets one source at a time, the mouse or a single finger,
 * press the primary pointer.
 */
#include "platform/input/primary_pointer.h"

void PrimaryPointer::MouseDown(Vector2 position) {
    Input::PointerDown(position);
    mouseDown_ = true;
}

void PrimaryPointer::MouseMove(Vector2 position) { Input::PointerMove(position); }

bool PrimaryPointer::MouseUp(Vector2 position) {
    if (!mouseDown_) return false;
    mouseDown_ = false;
    Input::PointerUp(position);
    return true;
}

void PrimaryPointer::Finger(std::int64_t finger, Vector2 position, TouchPhase phase) {
    Input::TouchEvent(static_cast<int>(finger), position, phase);
    if (phase == TouchPhase::Began && !primary_ && !mouseDown_) {
        primary_ = finger;
        Input::PointerDown(position);
    } else if (phase == TouchPhase::Began) {
        Input::LogTap(position);
    } else if (primary_ && *primary_ == finger) {
        if (phase == TouchPhase::Moved) Input::PointerMove(position);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            Input::PointerUp(position);
            // Frees the pointer for the next finger that lands. One already resting on the screen
            // is not promoted, since only Began can claim it.
            primary_.reset();
        }
    }
}
