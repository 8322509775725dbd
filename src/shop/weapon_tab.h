#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

struct Template;
class Transform;

// The shop's weapon page: one card per weapon record, in load order, made on its first frame.
class WeaponTab : public Behaviour {
public:
    const Template* weaponItemUI = nullptr;  // a card carrying a WeaponUIItem
    Ref<Transform> content;                  // receives the cards

protected:
    void Start() override;
};
