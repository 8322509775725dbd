/*
 * Ties the banner switch to the stored flag GameInfo::IsRemoveBannerAds. Start draws the toggle
 * from it; a click flips it, redraws the toggle and then shows or hides the banner. Whatever the
 * flag's name suggests, true selects the "on" sprite and starts the banner here.
 */
#include "services/ad_settings.h"

#include "core/game_info.h"
#include "platform/object/game_object.h"
#include "platform/services/ads_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/ad_manager_vantor.h"

void AdSettings::Start() {
    if (!Instance) Instance = this;
    if (cancelButton) cancelButton->onClick.Subscribe(this, &AdSettings::OnCancelButtonClicked);
    if (bannerAdsToggleButton) bannerAdsToggleButton->onClick.Subscribe(this, &AdSettings::BannerAdsShow);
    ShowToggle(GameInfo::IsRemoveBannerAds.Value());
}

void AdSettings::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void AdSettings::OnCancelButtonClicked() { gameObject()->SetActive(false); }

void AdSettings::ShowToggle(bool on) {
    if (bannerAdsToggleSprite) bannerAdsToggleSprite->sprite = TogglesSprite[on ? 1 : 0];
}

void AdSettings::BannerAdsShow() {
    const bool on = !GameInfo::IsRemoveBannerAds.Value();
    GameInfo::IsRemoveBannerAds.SetValue(on);
    ShowToggle(on);
    if (on) {
        // Showing is a routine because it waits for readiness; hiding below takes effect without
        // one.
        if (AdManagerVantor::Instance) StartRoutine(AdManagerVantor::Instance->ShowBannerWhenReady());
    } else
        Advertisement::Get().HideBanner(false);
}
