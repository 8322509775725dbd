#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/ui/pointer_handlers.h"

class RectTransform;

// A row of shop cards inside a masked viewport (this object) that the finger or the mouse drags
// sideways when the cards do not fit. The cards are laid out centre-pivoted, so a card that pulses
// grows about its middle; a row that fits sits still at the left.
class CardScroller : public Behaviour, public DragListener {
public:
    // How far the row is dragged, canvas units (0: first card at the left edge; never positive).
    float offset() const { return offset_; }
    // The most the row can move: its width beyond the viewport (0 when everything fits).
    float Overflow() const;
    void ScrollTo(float offset);

    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override {}

    Ref<RectTransform> content;  // child of this viewport holding the cards
    float spacing = 24;          // canvas units between cards
    float padding = 24;          // canvas units before the first and after the last card

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float RowWidth() const;
    void Layout();
    float offset_ = 0;
};
