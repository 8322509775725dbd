#pragma once
#include "platform/base/math.h"
#include "platform/object/object.h"
#include "platform/ui/canvas_metrics.h"

class GameObject;

// What the UI knows about one pointer (the mouse or a finger) when it calls a widget's handler.
// Positions are screen pixels with the origin at the bottom left, like Input's.
struct PointerEventData {
    static constexpr int MousePointer = -1;  // pointerId of the mouse; fingers use their finger id

    int pointerId = MousePointer;
    Vector2 position;              // current position, screen pixels
    Vector2 delta;                 // movement since the previous event of this pointer, screen pixels
    Vector2 pressPosition;         // where the press began, screen pixels
    bool dragging = false;         // a drag has begun (the pointer moved past the drag threshold)
    Ref<GameObject> pointerPress;  // object whose handler took the press, if any
    Ref<GameObject> pointerDrag;   // object whose handler takes the drag, if any

    // The same positions in canvas units (origin bottom left), for placing widgets under a finger.
    Vector2 canvasPosition() const { return CanvasMetrics::FromScreen(position); }
    Vector2 canvasDelta() const { return CanvasMetrics::FromScreen(delta); }
};
