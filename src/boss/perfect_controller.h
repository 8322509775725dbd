#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/easing.h"

class StageNumber;

// The "perfect" badge of the duel: how many sequences in a row were completed right on the time
// bar's target, shown as a number that pops up and goes.
class PerfectController : public Behaviour {
public:
    static inline Ref<PerfectController> Instance;

    void Reset();  // a completion that was not perfect
    void Show();   // one more perfect completion: the badge pops up with the count

    Ref<StageNumber> stageNumber;  // the two-digit count
    float scaleDuration = 0.25f;   // seconds of the badge's pop
    Ease scaleEaseType = Ease::OutBack;
    int number = 0;  // consecutive perfect completions

protected:
    void Awake() override;
    void OnDestroy() override;
};
