#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class Image;
class SkeletonGraphic;
class Slider;
class Transform;

// The wave indicator: a bar creeping towards the share of waves reached, and two side arrows that
// blink to point at where enemies come from.
class WaveSignUI : public Behaviour {
public:
    static inline Ref<WaveSignUI> Instance;

    void SetWaveMax(int max) { waveMax = max; }
    void NewWave(const std::string& attackAnimation);  // the argument is not used
    void SignLeftBlink();
    void SignRightBlink();

    int waveMax = 1;
    float currentWave = 0;
    Ref<Slider> slider;
    float speedMove = 1;  // slider units per second
    Ref<GameObject> leftArrow;
    Ref<GameObject> rightArrow;
    Ref<Image> fillImage;             // fill mirrors the slider
    float alpha = 0.5f;               // blink target opacity
    float time = 0.3f;                // seconds, right arrow's blink half-period
    int loop = 8;                     // right arrow's blink loops
    Ref<SkeletonGraphic> skeGraphic;  // not read
    Ref<Transform> winTranform;       // not read
    std::string standingAni;          // not read

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
