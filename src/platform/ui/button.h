#pragma once
#include "platform/object/event.h"
#include "platform/ui/selectable.h"

// A clickable widget: onClick is raised once per click (press and release over it without a drag)
// while it is interactable. Needs a raycast-target graphic on its object or below it to be hit.
//
//   auto* rt = RectTransform::Create("okButton", dialog);
//   rt->gameObject()->AddComponent<Image>()->color = Color::Hex(0x3FA34D);
//   rt->gameObject()->AddComponent<Button>()->onClick.Subscribe(this, &WinDialog::OnNextButtonClicked);
class Button : public Selectable {
public:
    Event<> onClick;

    // Raises onClick as a click would (if interactable).
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
};
