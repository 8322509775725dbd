/*
 * Moves the wave bar gradually towards the share of waves reached. NewWave only raises the
 * counter, ignoring its argument, and Update does the visible movement over the following frames.
 */
#include "ui/hud/wave_sign_ui.h"

#include <algorithm>

#include "platform/time/time.h"
#include "platform/time/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

void WaveSignUI::Awake() {
    Instance = this;
    if (fillImage) fillImage->fillAmount = 0;
}

void WaveSignUI::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void WaveSignUI::NewWave(const std::string&) { currentWave += 1; }

void WaveSignUI::Update() {
    if (!slider || waveMax == 0) return;
    // Wave 2 of 8 gives a target of 0.25; the check above keeps waveMax 0 from dividing.
    const float target = currentWave / static_cast<float>(waveMax);
    if (slider->value() < target) {
        const float step = speedMove * Time::deltaTime();
        // The image is capped at the target, so a long frame cannot overfill it.
        if (fillImage) fillImage->fillAmount = std::min(slider->value() + step, target);
        slider->SetValue(slider->value() + step);
    }
}

void WaveSignUI::SignLeftBlink() {
    // Eight yoyo passes of 0.3 s last 2.4 s; an even count ends at the starting alpha.
    if (Image* image = leftArrow ? leftArrow->GetComponent<Image>() : nullptr)
        DOFade(*image, alpha, 0.3f).SetLoops(8, LoopType::Yoyo);
}

void WaveSignUI::SignRightBlink() {
    if (Image* image = rightArrow ? rightArrow->GetComponent<Image>() : nullptr)
        DOFade(*image, alpha, time).SetLoops(loop, LoopType::Yoyo);
}
