#pragma once
#include <array>
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class Image;

// The ads settings panel: the banner switch and a close button.
class AdSettings : public Behaviour {
public:
    static inline Ref<AdSettings> Instance;

    void OnCancelButtonClicked();
    // Turns the banner on (shown once its placement is ready) or off (hidden, kept loaded).
    void BannerAdsShow();

    Ref<Button> cancelButton;
    Ref<Button> bannerAdsToggleButton;
    std::array<std::string, 2> TogglesSprite{"toggle_off", "toggle_on"};  // 0 banner off, 1 banner on
    Ref<Image> bannerAdsToggleSprite;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowToggle(bool on);
};
