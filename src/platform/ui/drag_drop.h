#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/ui/pointer_handlers.h"

// Drag and drop without a subclass. DragEvents reports the begin, moves and end of a drag that
// starts on its object (a skill icon); DropEvents reports drags released over its object (a slot).
// They are separate so a drop slot never swallows drags meant for a scroll view around it.
// Components that would rather override derive from DragListener / DropListener directly
// (pointer_handlers.h).
//
//   auto* icon = skillIcon->AddComponent<DragEvents>();
//   icon->onDrag.Subscribe(this, &SkillIcon::Icon_OnDrag);   // void Icon_OnDrag(const PointerEventData&)
//   slot->AddComponent<DropEvents>()->onDrop.Subscribe(this, &SkillSlot::Slot_OnDrop);
class DragEvents : public Behaviour, public DragListener {
public:
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(const PointerEventData& e) override { onEndDrag.Raise(e); }
};

class DropEvents : public Behaviour, public DropListener {
public:
    Event<const PointerEventData&> onDrop;  // raised before the dragged object's end of drag

    void OnDrop(const PointerEventData& e) override { onDrop.Raise(e); }
};
