#pragma once
#include "core/store_keys.h"
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class GameObject;
class Text;
class Transform;

// The reward pop-up of the daily gift and the free-coin videos: a gift box shakes, bursts open and
// counts the coins up, and the coins are credited. An amount is owed from the moment the pop-up
// accepts it (kept in the store under "_pendingReward"), and it is paid exactly once: after the
// count-up, or at once when the animation is cut short (the pop-up goes away, the game quits or
// goes to the background), or when the gift or the free-coin button starts in the next run. Each
// payment is logged as a `reward` event {coins}.
class RewardUIController : public Behaviour {
public:
    static Event<> RewardUIOpened;  // at the start of the animation
    static Event<> RewardUIClosed;  // when the pop-up closes

    static constexpr const char* PendingKey = StoreKeys::PendingReward;
    // Pays whatever is owed and forgets it; returns the coins paid (0 when nothing was owed).
    static int CreditPendingReward();

    // Ignored while the animation runs.
    void Reward(int rewardValue);
    void Close();

    Transform* animatedGiftBox = nullptr;  // a child of the pop-up
    Ref<GameObject> congratsText;
    Ref<GameObject> sunburst;
    Ref<GameObject> reward;
    Ref<GameObject> coinIcon;
    Ref<Text> rewardText;  // "+" and the amount
    bool animateReward = false;
    Ref<GameObject> rewardUIBG;
    bool isRewarding = false;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine RewardRoutine(int rewardValue);
    void Application_OnApplicationQuit();
    void Application_OnApplicationPause(bool paused);
};
