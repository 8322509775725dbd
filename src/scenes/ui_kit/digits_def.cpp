/*
 * Puts a StageNumber on the holder, gives it the ten picture names and points it at two digit
 * images created as the holder's children. The defaults place digits 56 wide at -32 and 32, which
 * leaves a gap of 8.
 */
#include "scenes/ui_kit/digits_def.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ui_kit/image_def.h"
#include "ui/hud/stage_number.h"

namespace UiKit {
StageNumber* CreateDigits(RectTransform* holder, const DigitsDef& def) {
    auto* digits = holder->gameObject()->AddComponent<StageNumber>();
    // Pushed in rising order so that a digit is its own index: numbers[7] is "digit_7".
    for (int d = 0; d < 10; ++d) digits->numbers.push_back("digit_" + std::to_string(d));
    RectTransform* tens = CreateImage(holder, {.name = "numberOne", .sprite = "digit_0", .hits = def.hits});
    tens->SetAnchors(def.anchor).SetPivot(def.pivot).SetAnchoredPosition(def.tensAt).SetSizeDelta(def.size);
    RectTransform* units = CreateImage(holder, {.name = "numberTwo", .sprite = "digit_1", .hits = def.hits});
    units->SetAnchors(def.anchor).SetPivot(def.pivot).SetAnchoredPosition(def.unitsAt).SetSizeDelta(def.size);
    digits->numberOne = tens->gameObject()->GetComponent<Image>();
    digits->numberTwo = units->gameObject()->GetComponent<Image>();
    return digits;
}
}  // namespace UiKit
