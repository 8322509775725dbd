#pragma once
#include "platform/ui/pointer_event.h"

// Pointer callbacks a component can take by also deriving from these (next to Behaviour):
//   class SkillIcon : public Behaviour, public DragListener { void OnDrag(const PointerEventData&) override; };
// The UI finds the topmost raycast-blocking graphic under the pointer, then walks up from its object
// to the first object that has a component of the wanted kind; only active, enabled components are
// called. A press that turns into a drag is no longer a click.

// Press, release and click (release over the object that took the press, without a drag). While
// held, a pointer that slides off the pressed object and back reports exit and enter.
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
};

// A drag: begins once the pointer moves past the drag threshold, then follows it until release.
class DragListener {
public:
    virtual ~DragListener() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Receives the end of a drag released over it; called before the dragged object's OnEndDrag.
// The picture that follows the finger should not block raycasts (raycastTarget false), or it is
// what the drop lands on.
class DropListener {
public:
    virtual ~DropListener() = default;
    virtual void OnDrop(const PointerEventData&) {}
};
