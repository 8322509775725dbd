#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "services/i_ads.h"

namespace Qarvel::ADS {

// The IAds backend over the engine's advertising service. It reports OnRewarded only for rewarded
// videos it showed itself, so a video asked for elsewhere (AdManagerVantor's flags) never pays a
// second time through AdsManager.
class LocalAdsBackend : public Behaviour, public IAds {
public:
    Event<>& OnRewarded() override { return onRewarded_; }
    void ShowFull() override;
    void ShowReward() override;
    bool IsFullLoaded() const override;
    bool IsRewardLoaded() const override;

    std::string fullPlacement = "video";
    std::string rewardPlacement = "rewardedVideo";

private:
    Event<> onRewarded_;
};

}  // namespace Qarvel::ADS
