#pragma once
#include "platform/object/event.h"

namespace Qarvel::ADS {

// One advertising backend as AdsManager sees it: interstitials ("full") and rewarded videos, with
// their readiness and a report of every rewarded video it showed that was watched to the end.
class IAds {
public:
    virtual ~IAds() = default;

    virtual Event<>& OnRewarded() = 0;  // subscribe and unsubscribe here
    virtual void ShowFull() = 0;
    virtual void ShowReward() = 0;
    virtual bool IsFullLoaded() const = 0;
    virtual bool IsRewardLoaded() const = 0;
};

}  // namespace Qarvel::ADS
