#pragma once
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/ui/pointer_handlers.h"

// Drag and drop without a subclass: events for the begin, move and end of a drag that starts on this
// object, and for drags released over it. Components that would rather override derive from
// DragListener / DropListener directly (pointer_handlers.h).
//
//   auto* icon = skillIcon->AddComponent<DragDropEvents>();
//   icon->onDrag.Subscribe(this, [](const PointerEventData& e) {
//   dragObject->transform().SetPosition(e.canvasPosition()); });
class DragDropEvents : public Behaviour, public DragListener, public DropListener {
public:
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;
    Event<const PointerEventData&> onDrop;  // a drag from elsewhere released over this object

    void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(const PointerEventData& e) override { onEndDrag.Raise(e); }
    void OnDrop(const PointerEventData& e) override { onDrop.Raise(e); }
};
