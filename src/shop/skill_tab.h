#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

struct Template;
class Transform;

// The shop's skill page: one card per skill record, in load order, made on its first frame.
class SkillTab : public Behaviour {
public:
    const Template* skillUIItemTemplate = nullptr;  // a card carrying a SkillUIItem
    Ref<Transform> content;                         // receives the cards

protected:
    void Start() override;
};
