#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

struct SkillInfo;

// The scene's drag state for skill icons: the picture that follows the finger (drawn above every
// other widget and never hit, so drops land on what lies below) and the skill being dragged.
class DragController : public Behaviour {
public:
    static inline Ref<DragController> Instance;

    Ref<GameObject> DragObject;            // hidden outside a drag
    const SkillInfo* DragSkill = nullptr;  // set exactly while an available skill is dragged

protected:
    void Awake() override;
    void OnDestroy() override;
};
