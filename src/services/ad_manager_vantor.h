#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/services/ads_service.h"
#include "platform/time/routine.h"

// The game's adapter to the advertising service: initialises it, shows the interstitial and the
// rewarded video, keeps the banner up, and pays the pending reward flags of LogicM whenever any ad
// is watched to the end. One instance lives for the whole run; later copies remove themselves.
class AdManagerVantor : public Behaviour, public AdsListener {
public:
    static inline Ref<AdManagerVantor> Instance;

    void ShowInsterstital();
    void ShowRewardedVideo();
    // Retries every 0.5 s (scaled) until the banner placement is ready, then shows it at the
    // bottom centre. Runs on whichever behaviour starts it.
    Routine ShowBannerWhenReady();

    void OnAdReady(const std::string& placement) override;
    void OnAdError(const std::string& message) override;
    void OnAdStarted(const std::string& placement) override;
    void OnAdFinished(const std::string& placement, ShowResult result) override;

    std::string gameID = AdsSettings::Current().gameId;
    std::string myPlacementId = "rewardedVideo";
    std::string placementId = "bannerPlacement";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PayPendingRewards();
    bool listening_ = false;
};
