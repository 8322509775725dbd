#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "platform/ui/pointer_handlers.h"

class Button;
class Image;
class Text;
struct SkillInfo;

// One of the three skill slots: shows the skill stored in it (icon and stock) and takes a skill
// icon dropped on it; its close button empties it.
class DragSlot : public Behaviour, public DropListener {
public:
    static Event<const SkillInfo*> OnDropSkill;  // raised on every drop of a dragged skill

    void OnDrop(const PointerEventData& e) override;
    // Stores the skill in this slot and shows it, unless another slot holds it already.
    void SetSkillInfo(const SkillInfo* skill);
    // Shows `skill` (nullptr: an empty, see-through slot without badge).
    void Display(const SkillInfo* skill);
    void OnCloseButtonClicked();

    Ref<Image> slotImage;
    int SlotIndex = 0;  // 0 to 2, set in the scene
    Ref<Button> closeButton;
    Ref<Text> numberText;  // stock count; its parent is the count badge
    const SkillInfo* info = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;
};
