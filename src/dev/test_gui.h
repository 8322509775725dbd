#pragma once
#include <string>

#include "platform/object/behaviour.h"

// A debug overlay of four buttons down the left edge that equip the fists, the knife, the spear or
// the blade at once and start the fight, for trying weapons without the shop.
class TestGUI : public Behaviour {
public:
    void Equip(const std::string& weaponId);

protected:
    void Awake() override;
};
