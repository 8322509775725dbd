/*
 * Checks the banner switch from the settings panel down to the ad service. Pressing the toggle
 * flips a stored setting, changes the button's sprite and either hides the banner or starts
 * retrying until it can be shown. The stored setting is also what the managers follow when they
 * are loaded, so the last test sets it first and uses no panel.
 */
#include "services/ad_settings.h"

#include "platform/services/local_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/dialogs_fixture.h"

class BannerSetting : public DialogsFixture {
protected:
    AdSettings* MakePanel() {
        // The object stays inactive until its buttons and image are assigned, because activating
        // it wakes the panel, which needs them.
        GameObject* go = GameObject::Create("AdSettings", nullptr, false);
        auto* panel = go->AddComponent<AdSettings>();
        auto* toggleRt = RectTransform::Create("bannerAdsToggleButton", &go->transform());
        auto* image = toggleRt->gameObject()->AddComponent<Image>();
        panel->bannerAdsToggleButton = toggleRt->gameObject()->AddComponent<Button>();
        panel->bannerAdsToggleSprite = image;
        auto* cancelRt = RectTransform::Create("cancelButton", &go->transform());
        cancelRt->gameObject()->AddComponent<Image>();
        panel->cancelButton = cancelRt->gameObject()->AddComponent<Button>();
        go->SetActive(true);
        TickFrames(1);
        return panel;
    }
};

TEST_F(BannerSetting, TurningTheBannerOnRetriesUntilItsPlacementIsReadyAndOffHidesIt) {
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Unavailable);
    EmptyStreet();
    AdSettings* panel = MakePanel();
    EXPECT_EQ(panel->bannerAdsToggleSprite->sprite, panel->TogglesSprite[0]);
    auto& ads = Advertisement::Get();
    panel->bannerAdsToggleButton->Press();
    // The setting reads against its name: true means the banner is switched on, and it goes with
    // sprite 1.
    EXPECT_TRUE(GameInfo::IsRemoveBannerAds.Value());
    EXPECT_EQ(panel->bannerAdsToggleSprite->sprite, panel->TogglesSprite[1]);
    TickSeconds(2);
    EXPECT_FALSE(ads.isBannerShowing());
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    // One retry interval is half a second, so 0.6 s is sure to contain an attempt.
    TickSeconds(0.6f);
    EXPECT_TRUE(ads.isBannerShowing());

    panel->bannerAdsToggleButton->Press();
    EXPECT_FALSE(GameInfo::IsRemoveBannerAds.Value());
    EXPECT_FALSE(ads.isBannerShowing());
    EXPECT_EQ(panel->bannerAdsToggleSprite->sprite, panel->TogglesSprite[0]);
    panel->cancelButton->Press();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(BannerSetting, ABannerSwitchedOnInAnEarlierRunIsShownAtStart) {
    // Has to come before the managers are loaded, since they act on the stored value as they
    // start.
    GameInfo::IsRemoveBannerAds.SetValue(true);
    ResetAds();
    AppOptions::Current().headless = true;
    World::Get().Clear();
    RunTimeLoader::LoadManagers();
    // Leaves time for the ad service to initialize and for a retry after that.
    TickSeconds(1.6f);
    EXPECT_TRUE(Advertisement::Get().isBannerShowing());
}
