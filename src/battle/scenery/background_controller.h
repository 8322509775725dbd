#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

// The battle's backdrop of the day: one background picked by the device's local hour (or a fixed
// one) and one random weather effect, decided once when the scene opens.
class BackgroundController : public Behaviour {
public:
    void ShowBackground(int index);  // any index; wraps by the number of backgrounds

    std::vector<Ref<GameObject>> backgrounds;
    bool showFixed = false;
    int fixedIndex = 0;
    Ref<GameObject> weather;  // its first 9 children are the weather effects

protected:
    void Awake() override;
};
