/*
 * The controller publishes itself through Instance so that cards can reach the shared confirmation
 * panel. Leaving the shop goes either through the curtain animation or directly to the menu scene.
 * A rewarded video is split in two: one method requests it, and the coins are added only in the
 * callback.
 */
#include "shop/shop_scene_controller.h"

#include "audio/sound_manager.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/logic_m.h"
#include "core/saturating_add.h"
#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "services/ad_manager_vantor.h"
#include "shop/buy_yes_no_dialog.h"

void ShopSceneController::Awake() { Instance = this; }

void ShopSceneController::OnDestroy() {
    // A newer controller may already have taken Instance, and destroying the older one must not
    // clear it.
    if (Instance.get() == this) Instance = nullptr;
}

void ShopSceneController::Start() {
    LogicM::ClearLoadingFlags();
    if (backButton) backButton->onClick.Subscribe(this, &ShopSceneController::OnBackButtonClicked);
}

void ShopSceneController::OnBackButtonClicked() { GoBack(); }

void ShopSceneController::GoBack() {
    if (LoadingAnimator) {
        // Set before the trigger, so the flag is in place when the curtain's event looks at it.
        LogicM::isLoadingHomeShop = true;
        LoadingAnimator->SetTrigger("On");
        return;
    }
    SceneManager::LoadScene("MainMenu");
}

void ShopSceneController::Reward1000Coins() {
    LogicM::isRewardCoins = true;
    if (AdManagerVantor* ads = AdManagerVantor::Instance.get()) ads->ShowRewardedVideo();
}

void ShopSceneController::Rewarded1000CoinsCallBack() {
    Log::Info("1000 coins Added");
    IfAlive(&SoundManager::CoinPickup);
    // The saturating sum keeps a balance near the top of an int from wrapping to a negative one.
    GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), VideoReward));
}
