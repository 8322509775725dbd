#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

struct Template;
class Transform;

// The shop's skin page: one card per skin record, in load order, made on its first frame.
class SkinTab : public Behaviour {
public:
    const Template* skinItemUI = nullptr;  // a card carrying a SkinUIItem
    Ref<Transform> content;                // receives the cards

protected:
    void Start() override;
};
