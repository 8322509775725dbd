/*
 * Pays coin rewards through a debt kept in the store, with an animation running beside it. Reward
 * records the amount and starts RewardRoutine, which settles it through CreditPendingReward after
 * the count-up; quit, pause and disable settle it through the same function. Whichever comes first
 * removes the key, so the later ones pay nothing. The isRewarding flag turns away Reward and Close
 * until shortly before the routine closes the pop-up itself.
 */
#include "meta/reward_ui_controller.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/saturating_add.h"
#include "meta/reward_burst_animation.h"
#include "platform/animation/animator.h"
#include "platform/app/application.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

Event<> RewardUIController::RewardUIOpened;
Event<> RewardUIController::RewardUIClosed;

// The key is deleted before the coins are added, so a second call returns 0. A stored zero or
// negative amount is cleared without touching the balance or logging.
int RewardUIController::CreditPendingReward() {
    const int owed = PrefStore::GetInt(PendingKey);
    if (!PrefStore::HasKey(PendingKey)) return 0;
    PrefStore::DeleteKey(PendingKey);
    if (owed > 0) GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), owed));
    PrefStore::Save();  // the owed amount and the balance change together
    if (owed > 0) EventLog::Emit("reward", Json{{"coins", owed}});
    return owed > 0 ? owed : 0;
}

void RewardUIController::Awake() {
    Application::OnApplicationQuit.Subscribe(this, &RewardUIController::Application_OnApplicationQuit);
    Application::OnApplicationPause.Subscribe(this, &RewardUIController::Application_OnApplicationPause);
}

void RewardUIController::OnDestroy() {
    Application::OnApplicationQuit.Unsubscribe(this, &RewardUIController::Application_OnApplicationQuit);
    Application::OnApplicationPause.Unsubscribe(this, &RewardUIController::Application_OnApplicationPause);
}

// Cut short (the scene goes, the pop-up is switched off): the routine stops here, so pay now.
void RewardUIController::OnDisable() {
    // The stopped routine can no longer clear the flag; left set, it would block every later
    // Reward and Close.
    if (!isRewarding) return;
    isRewarding = false;
    CreditPendingReward();
}

void RewardUIController::Application_OnApplicationQuit() { CreditPendingReward(); }
void RewardUIController::Application_OnApplicationPause(bool paused) {
    if (paused) CreditPendingReward();
}

void RewardUIController::Reward(int rewardValue) {
    if (isRewarding) return;
    if (rewardValue > 0) {
        // Adds to an unpaid debt instead of replacing it: with 20 still owed, a reward of 30
        // stores 50, though the label counts only to +30.
        PrefStore::SetInt(PendingKey, SaturatingAdd(PrefStore::GetInt(PendingKey), rewardValue));
        PrefStore::Save();
    }
    StartRoutine(RewardRoutine(rewardValue));
}

void RewardUIController::Close() {
    if (isRewarding) return;
    // Switching the object off can run OnDisable, which returns at once because the flag is
    // already false here.
    gameObject()->SetActive(false);
    RewardUIClosed.Raise();
    if (rewardUIBG) rewardUIBG->SetActive(false);
}

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

Routine RewardUIController::RewardRoutine(int rewardValue) {
    RewardUIOpened.Raise();
    isRewarding = true;
    Show(congratsText, false);
    Show(reward, false);
    Show(sunburst, false);
    Transform* box = animatedGiftBox;
    if (box) {
        box->gameObject()->SetActive(true);
        // An earlier run leaves the box enlarged and tilted, so both are reset.
        box->SetLocalScale(Vector3::one());
        box->SetLocalEulerAngles(Vector3::zero());
    }

    // The shake: a new tilt and squash every 0.07 s for two seconds.
    const double shakeStart = Time::timeAsDouble();
    while (Time::timeAsDouble() - shakeStart < 2.0) {
        if (box) {
            box->SetLocalEulerAngles({0, 0, Random::Range(-10.f, 10.f)});
            box->SetLocalScale({Random::Range(0.9f, 1.3f), Random::Range(0.9f, 1.3f), Random::Range(0.9f, 1.3f)});
        }
        co_await Seconds(0.07f);
    }

    // The box bursts towards the viewer.
    if (box) {
        // Starts from the last random shake scale, so the growth begins without a jump.
        const Vector3 from = box->localScale();
        const Vector3 to{20, 20, 20};
        float elapsed = 0;
        while (elapsed < 0.15f) {
            // The fraction stays below 0.75, since the loop ends at 0.15 s: from scale 1 the box
            // is hidden before it passes 15.25.
            box->SetLocalScale(Vector3::Lerp(from, to, elapsed / 0.2f));
            co_await NextFrame();
            elapsed += Time::deltaTime();
        }
        box->gameObject()->SetActive(false);
    }
    Show(reward, true);
    Show(coinIcon, true);

    // Steps of ten, one per frame: 35 shows +0, +10, +20, +30, and the line after the loop sets
    // +35.
    for (int i = 0; i <= rewardValue; i += 10) {
        if (rewardText) rewardText->text = "+" + std::to_string(i);
        co_await NextFrame();
    }
    if (rewardText) rewardText->text = "+" + std::to_string(rewardValue);

    CreditPendingReward();
    co_await Seconds(0.2f);

    IfAlive(&SoundManager::CoinPickup);
    Show(congratsText, true);
    Show(sunburst, true);
    if (auto* burst = FindObjectOfType<RewardBurstAnimation>()) burst->ShowStartAnimation();
    if (animateReward && reward)
        if (auto* animator = reward->GetComponent<Animator>()) animator->SetTrigger("Reward");
    co_await Seconds(1.f);

    // Cleared a second before the automatic close, so the player can close the pop-up earlier.
    isRewarding = false;
    co_await Seconds(1.f);
    if (gameObject()->activeInHierarchy()) Close();
}
