#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/tween.h"

class RectTransform;
class Slider;
class Text;

// The HUD's kill progress bar: the share of the level's enemies killed, the count as "7/20", and
// an icon that shakes on each kill.
class ProgressBar : public Behaviour {
public:
    static inline Ref<ProgressBar> Instance;

    void SetValues();
    void ShakeIcon();  // one shake at a time: a kill during a shake adds none
    void SetProgressBarForBoss(int killed, int totalEnemies);

    Ref<Slider> progressBar;  // value 0..1
    Ref<RectTransform> Icon;
    Ref<Text> progressText;
    Tween currentTweener;  // the running shake, if any

protected:
    void Start() override;
    void OnDestroy() override;
};
