#include "boss/wave_button.h"

#include "platform/object/game_object.h"
#include "platform/time/tweens.h"
#include "platform/ui/image.h"

void WaveButton::Awake() { mImage = GetComponent<Image>(); }

void WaveButton::SetType(WaveButtonType type) {
    Type = type;
    switch (type) {
        case WaveButtonType::Normal:
            if (mImage) mImage->sprite = normalSprite;
            break;
        case WaveButtonType::Correct:
            if (mImage) mImage->sprite = correctSprite;
            // A pulse, there and back.
            DOScale(transform(), 1.1f, 0.1f).SetLoops(2, LoopType::Yoyo);
            break;
        case WaveButtonType::Fail:
            // It stays a little larger, so the wrong step stands out.
            DOScale(transform(), 1.1f, 0.1f);
            if (mImage) mImage->sprite = failSprite;
            break;
        case WaveButtonType::None:
            break;
    }
}
