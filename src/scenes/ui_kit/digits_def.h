#pragma once
#include "platform/base/math.h"

class RectTransform;
class StageNumber;

namespace UiKit {
// The two-digit number drawn with the digit pictures ("digit_0" … "digit_9"): tens and units as
// the images "numberOne" and "numberTwo", placed from a shared anchor and pivot.
struct DigitsDef {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 tensAt{-32, 0};  // canvas units from the anchor
    Vector2 unitsAt{32, 0};  // canvas units from the anchor
    Vector2 size{56, 84};    // of each digit, canvas units
    bool hits = true;        // false: the pointer passes through the digits
};
// Puts the number on `holder` (which carries its StageNumber) with its two digits as children.
StageNumber* CreateDigits(RectTransform* holder, const DigitsDef& def);
}  // namespace UiKit
