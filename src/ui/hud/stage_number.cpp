#include "ui/hud/stage_number.h"

#include "platform/base/log.h"
#include "platform/ui/image.h"

void StageNumber::Awake() {
    Instance = this;
    if (IsTest) SetNumber(TestNumber);
}

void StageNumber::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void StageNumber::SetNumber(int number) {
    // Beyond two digits there is no sprite to show; drawing a wrong number would be worse.
    if (number < 0 || number > 99 || numbers.size() < 10) {
        Log::Warning("StageNumber cannot show " + std::to_string(number));
        return;
    }
    std::string tens = numbers[0];
    if (number > 9) {
        tens = numbers[static_cast<size_t>(number / 10)];
        number = number % 10;
    }
    if (numberOne) numberOne->sprite = tens;
    if (numberTwo) numberTwo->sprite = numbers[static_cast<size_t>(number)];
}
