#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/ui/pointer_handlers.h"

class Image;
class Text;
struct SkillInfo;

// A skill icon that can be dragged onto a skill slot, with its stock count on a badge. A locked
// skill shows its grey icon, hides the badge and cannot be dragged.
class DragHandler : public Behaviour, public DragListener {
public:
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    // Redraws icon and count (after a purchase, or once the adventure unlocks the skill).
    void Refresh();

    Vector3 startPosition;            // where the icon was when the drag began; kept, not read
    const SkillInfo* info = nullptr;  // set in the scene
    Ref<Text> numberText;             // stock count; its parent is the count badge
    Ref<Image> iconImage;             // the icon's picture (found on this object when unset)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool dragging_ = false;  // this icon's drag began (an icon locked meanwhile still ends it)
};
