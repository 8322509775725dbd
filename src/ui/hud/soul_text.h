#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Text;

// The soul counter: the scene's kills with group separators ("n0": 1,250).
class SoulText : public Behaviour {
public:
    // Whole number with comma group separators and no decimals.
    static std::string FormatN0(long long value);

    Ref<Text> soulText;  // on the same object

protected:
    void Awake() override;
    void Update() override;
};
