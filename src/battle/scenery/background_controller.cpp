/*
 * Awake turns the device's local hour into a background index, or takes the fixed one, and
 * ShowBackground activates that entry and deactivates the others.
 */
#include "battle/scenery/background_controller.h"

#include <algorithm>

#include "platform/base/random.h"
#include "platform/object/transform.h"
#include "platform/services/device_clock.h"

void BackgroundController::Awake() {
    const int count = static_cast<int>(backgrounds.size());
    // At 13:00 with five backgrounds this is 13 % 5 = 3; an empty list gives 0, which avoids a
    // division by zero.
    const int index = count > 0 ? DeviceClock::LocalNow().hour % count : 0;
    if (weather) {
        // A weather object with fewer than nine effects picks among the ones it has.
        const int effects = std::min(9, weather->transform().childCount());
        if (effects > 0) weather->transform().GetChild(Random::Range(0, effects))->gameObject()->SetActive(true);
    }
    ShowBackground(showFixed ? fixedIndex : index);
}

void BackgroundController::ShowBackground(int index) {
    const int count = static_cast<int>(backgrounds.size());
    if (count == 0) return;
    // With four backgrounds, -1 becomes 3 and 9 becomes 1.
    const int k = ((index % count) + count) % count;  // a negative index wraps too
    for (int i = 0; i < count; ++i)
        if (backgrounds[static_cast<size_t>(i)]) backgrounds[static_cast<size_t>(i)]->SetActive(i == k);
}
