/*
 * Chooses a backend for each ad request and passes on its reward event. Awake finds the backends
 * on two objects and subscribes to them; the show methods ask the primary first and fall back to
 * the secondary if it has nothing loaded. The reward type travels through currentRewardType, since
 * the backends' event carries none.
 */
#include "services/ads_manager.h"

#include "core/game_info.h"
#include "core/saturating_add.h"
#include "platform/base/log.h"
#include "platform/time/time.h"

namespace Qarvel::ADS {

Event<RewardType> AdsManager::OnRewarded;

// Takes the first component that implements IAds; further ones on the same object are ignored.
IAds* AdsManager::BackendOn(GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (auto* ads = dynamic_cast<IAds*>(c.get())) return ads;
    return nullptr;
}

// Cast anew on each call, so no raw IAds pointer is kept that could outlive its component.
IAds* AdsManager::primaryAds() const { return primary_ ? dynamic_cast<IAds*>(primary_.get()) : nullptr; }
IAds* AdsManager::secondaryAds() const { return secondary_ ? dynamic_cast<IAds*>(secondary_.get()) : nullptr; }

void AdsManager::Awake() {
    // A copy leaves before subscribing; otherwise one finished video would raise OnRewarded twice.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    if (IAds* p = BackendOn(primaryAdsGo.get())) {
        primary_ = dynamic_cast<Behaviour*>(p);
        p->OnRewarded().Subscribe(this, &AdsManager::PrimaryAds_OnRewarded);
    }
    if (IAds* s = BackendOn(secondaryAdsGo.get())) {
        secondary_ = dynamic_cast<Behaviour*>(s);
        s->OnRewarded().Subscribe(this, &AdsManager::SecondaryAds_OnRewarded);
    }
    DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    if (IAds* p = primaryAds()) p->OnRewarded().Unsubscribe(this, &AdsManager::PrimaryAds_OnRewarded);
    if (IAds* s = secondaryAds()) s->OnRewarded().Unsubscribe(this, &AdsManager::SecondaryAds_OnRewarded);
    if (Instance.get() == this) Instance = nullptr;
}

void AdsManager::Update() { showFullTime += Time::deltaTime(); }

void AdsManager::PrimaryAds_OnRewarded() { OnRewarded.Raise(currentRewardType); }
void AdsManager::SecondaryAds_OnRewarded() { OnRewarded.Raise(currentRewardType); }

void AdsManager::ShowReward(RewardType type) {
    currentRewardType = type;
    IAds* p = primaryAds();
    IAds* s = secondaryAds();
    if (p && p->IsRewardLoaded())
        p->ShowReward();
    else if (s && s->IsRewardLoaded())
        s->ShowReward();
    else
        Log::Warning("No one reward Ads loaded");
}

void AdsManager::ShowFull() {
    // A request 12 s after the last interstitial is dropped uncounted. The starting value of 60
    // lets the first request through.
    if (showFullTime < AllowShowFullTime) return;
    // Counted before the check: from a stored 0, three requests give 1, 2 and 3 and return, and
    // the fourth goes on. Those returns leave the timer running.
    GameInfo::AdsShowCount.SetValue(SaturatingAdd(GameInfo::AdsShowCount.Value(), 1));
    // The first three requests that pass the gate in an installation's life show nothing.
    if (GameInfo::AdsShowCount.Value() < 4) return;
    IAds* p = primaryAds();
    IAds* s = secondaryAds();
    if (p && p->IsFullLoaded())
        p->ShowFull();
    else if (s && s->IsFullLoaded())
        s->ShowFull();
    else {
        Log::Warning("No one Full Ads loaded");
        // The timer is not reset, so the next request may try again at once.
        return;
    }
    showFullTime = 0;
}

bool AdsManager::IsReawredLoaded() const {
    IAds* p = primaryAds();
    IAds* s = secondaryAds();
    return (p && p->IsRewardLoaded()) || (s && s->IsRewardLoaded());
}

void AdsManager::ShowTestReward() { ShowReward(RewardType::ForCoin); }

}  // namespace Qarvel::ADS
