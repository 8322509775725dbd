/*
 * Maps the backend interface onto the advertising service through two placement names, asking it
 * afresh for readiness each time.
 */
#include "services/local_ads_backend.h"

#include "platform/object/object.h"
#include "platform/services/ads_service.h"

namespace Qarvel::ADS {

void LocalAdsBackend::ShowFull() { Advertisement::Get().Show(fullPlacement); }

void LocalAdsBackend::ShowReward() {
    // The result arrives later; holding a Ref lets the callback notice that this component has
    // been destroyed.
    Ref<LocalAdsBackend> self = this;
    Advertisement::Get().Show(rewardPlacement, [self](ShowResult result) {
        if (result == ShowResult::Finished && self) self->onRewarded_.Raise();
    });
}

bool LocalAdsBackend::IsFullLoaded() const { return Advertisement::Get().IsReady(fullPlacement); }
bool LocalAdsBackend::IsRewardLoaded() const { return Advertisement::Get().IsReady(rewardPlacement); }

}  // namespace Qarvel::ADS
