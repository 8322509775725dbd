#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "services/i_ads.h"
#include "services/reward_type.h"

namespace Qarvel::ADS {

// Dispatches rewarded videos and gated interstitials over two interchangeable backends (the
// primary asked first) and reports finished rewarded videos through OnRewarded. One instance
// lives for the whole run; later copies remove themselves.
class AdsManager : public Behaviour {
public:
    static inline Ref<AdsManager> Instance;
    static Event<RewardType> OnRewarded;               // raised with currentRewardType for every finished video
    static constexpr float AllowShowFullTime = 30.0f;  // seconds between two interstitials

    void ShowReward(RewardType type);
    void ShowFull();
    bool IsReawredLoaded() const;
    void ShowTestReward();  // bound to a test button

    // The backends found on primaryAdsGo and secondaryAdsGo; null when an object carries none.
    IAds* primaryAds() const;
    IAds* secondaryAds() const;

    float showFullTime = 60;  // seconds (scaled) since the last interstitial; starts above the gate
    Ref<GameObject> primaryAdsGo;
    Ref<GameObject> secondaryAdsGo;
    RewardType currentRewardType = RewardType::ForCoin;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PrimaryAds_OnRewarded();
    void SecondaryAds_OnRewarded();
    static IAds* BackendOn(GameObject* go);

    Ref<Behaviour> primary_;  // the backends as components, so a destroyed one reads as gone
    Ref<Behaviour> secondary_;
};

}  // namespace Qarvel::ADS
