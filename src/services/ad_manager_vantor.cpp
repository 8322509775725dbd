/*
 * Listens to the advertising service and turns a finished ad into rewards. What is owed is held in
 * LogicM flags, not in the ad call: when an ad finishes, PayPendingRewards looks for the dialog or
 * controller that belongs to each set flag and calls it back. A flag whose receiver is absent
 * stays set, so its reward waits for a later ad.
 */
#include "services/ad_manager_vantor.h"

#include "core/game_info.h"
#include "core/logic_m.h"
#include "core/saturating_add.h"
#include "core/store_keys.h"
#include "endless/endless_dialog.h"
#include "meta/daily_event.h"
#include "platform/app/pref_store.h"
#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "shop/shop_scene_controller.h"
#include "ui/dialogs/lose_dialog.h"
#include "ui/dialogs/win_dialog.h"

// Kept from creation on: managers are made before the first scene, whose load would otherwise
// remove this one before it starts. A copy still removes itself when it starts.
void AdManagerVantor::Awake() { DontDestroyOnLoad(gameObject()); }

void AdManagerVantor::Start() {
    AdsService& ads = Advertisement::Get();
    ads.AddListener(this);
    // A second copy registers too, before it finds Instance taken below; this flag lets OnDestroy
    // undo that registration.
    listening_ = true;
    ads.Initialize(gameID, false);
    // A true value here is what starts the banner.
    if (GameInfo::IsRemoveBannerAds.Value()) StartRoutine(ShowBannerWhenReady());
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void AdManagerVantor::OnDestroy() {
    if (listening_) Advertisement::Get().RemoveListener(this);
    // A removed copy must not clear the pointer to the instance that stays.
    if (Instance.get() == this) Instance = nullptr;
}

void AdManagerVantor::ShowInsterstital() { Advertisement::Get().Show("video"); }

void AdManagerVantor::ShowRewardedVideo() { Advertisement::Get().Show(myPlacementId); }

Routine AdManagerVantor::ShowBannerWhenReady() {
    // Copied once, so changing placementId later does not affect a wait already under way.
    const std::string placement = placementId;
    while (true) {
        AdsService& ads = Advertisement::Get();
        if (ads.IsReady(placement)) {
            ads.SetBannerPosition(BannerPosition::BottomCenter);
            ads.ShowBanner(placement);
            co_return;
        }
        co_await Seconds(0.5f);
    }
}

void AdManagerVantor::OnAdReady(const std::string&) {}
void AdManagerVantor::OnAdError(const std::string&) {}
void AdManagerVantor::OnAdStarted(const std::string&) {}

void AdManagerVantor::OnAdFinished(const std::string&, ShowResult result) {
    // A skipped or failed ad pays nothing and leaves the pending flags as they are.
    if (result != ShowResult::Finished) return;
    Advertisement::Get().Initialize(gameID, false);
    PayPendingRewards();
}

namespace {
// Called after the win, lose and endless payouts; free coins, revives and the shop reward are not
// counted.
void CountDoubleCoins() {
    PrefStore::SetInt(StoreKeys::DoubleCoins, SaturatingAdd(PrefStore::GetInt(StoreKeys::DoubleCoins), 1));
    PrefStore::Save();
}

// A flag whose receiver is not in this scene (a skipped video, then another ad finished elsewhere)
// stays set: it is paid by a later finished ad in a scene that has the receiver.
void KeepForLater(const char* flag, const char* receiver) {
    Log::Warning(std::string("Ads: ") + flag + " is pending but no active " + receiver +
                 " is in this scene; kept for a later ad");
}
}  // namespace

// The blocks are independent: with isDoubleCoinsWin and isFreeCoins both set, a scene that has a
// WinDialog but no DailyEvent pays the first and keeps the second.
void AdManagerVantor::PayPendingRewards() {
    // Any finished ad pays every pending flag, in this order.
    if (LogicM::isDoubleCoinsWin) {
        if (WinDialog* d = FindObjectOfType<WinDialog>()) {
            // Cleared before the callback, so a flag set anew during the callback is not wiped out
            // afterwards. The other flags cleared in this method follow the same order.
            LogicM::isDoubleCoinsWin = false;
            d->DoubleCoinsCallBack();
            CountDoubleCoins();
        } else
            KeepForLater("isDoubleCoinsWin", "WinDialog");
    }
    if (LogicM::isDoubleCoinsLose) {
        if (LoseDialog* d = FindObjectOfType<LoseDialog>()) {
            LogicM::isDoubleCoinsLose = false;
            d->DoubleCoinsCallBack();
            CountDoubleCoins();
        } else
            KeepForLater("isDoubleCoinsLose", "LoseDialog");
    }
    if (LogicM::isDoubleCoinsEndless) {
        if (EndlessDialog* d = FindObjectOfType<EndlessDialog>()) {
            LogicM::isDoubleCoinsEndless = false;
            d->DoubleCoinsCallBack();
            CountDoubleCoins();
        } else
            KeepForLater("isDoubleCoinsEndless", "EndlessDialog");
    }
    if (LogicM::isFreeCoins) {
        if (DailyEvent* d = FindObjectOfType<DailyEvent>()) {
            LogicM::isFreeCoins = false;
            d->FreeAdsCallBack();
        } else
            KeepForLater("isFreeCoins", "DailyEvent");
    }
    // isLoadingEndless picks the receiver: EndlessDialog when set, LoseDialog otherwise. Neither
    // stands in for the other, so a revive waits if the chosen one is missing.
    if (LogicM::isRevive) {
        // Not cleared here: the revive callbacks clear it.
        if (LogicM::isLoadingEndless) {
            if (EndlessDialog* d = FindObjectOfType<EndlessDialog>())
                d->RevivePlayerCallBack();
            else
                KeepForLater("isRevive", "EndlessDialog");
        } else if (LoseDialog* d = FindObjectOfType<LoseDialog>())
            d->RevivePlayerCallBack();
        else
            KeepForLater("isRevive", "LoseDialog");
    }
    if (LogicM::isRewardCoins) {
        if (ShopSceneController* shop = FindObjectOfType<ShopSceneController>()) {
            LogicM::isRewardCoins = false;
            shop->Rewarded1000CoinsCallBack();
        } else
            KeepForLater("isRewardCoins", "ShopSceneController");
    }
}
