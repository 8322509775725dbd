/*
 * Writes the spin count into a text on each change; the subscription lasts from creation to
 * destruction, not just while enabled, so a disabled label is kept up to date too.
 */
#include "ui/coins/display_spin_number.h"

#include <string>

#include "core/game_info.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

void DisplaySpinNumber::Awake() {
    numberText = GetComponentInChildren<Text>(true);
    GameInfo::SpinNumber.OnChanged.Subscribe(this, &DisplaySpinNumber::SpinNumber_OnChanged);
}

void DisplaySpinNumber::OnDestroy() {
    GameInfo::SpinNumber.OnChanged.Unsubscribe(this, &DisplaySpinNumber::SpinNumber_OnChanged);
}

void DisplaySpinNumber::SpinNumber_OnChanged(int value) {
    if (numberText) numberText->text = std::to_string(value);
}
