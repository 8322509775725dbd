/*
 * Counts perfect completions in a row and pops the badge up by scaling it from zero, then
 * deactivates it. Show therefore has to reactivate the object first.
 */
#include "boss/perfect_controller.h"

#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/time/tweens.h"
#include "ui/hud/stage_number.h"

void PerfectController::Awake() {
    Instance = this;
    // Invisible from the start, though the object stays active.
    transform().SetLocalScale(Vector3::zero());
}

void PerfectController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void PerfectController::Reset() { number = 0; }

void PerfectController::Show() {
    gameObject()->SetActive(true);
    number += 1;
    transform().SetLocalScale(Vector3::zero());
    // Only the last two digits are shown: a count of 103 appears as 3, while the log gets it
    // whole.
    if (stageNumber) stageNumber->SetNumber(number % 100);
    EventLog::Emit("perfect", Json{{"count", number}});
    GameObject* badge = gameObject();
    DOScale(transform(), 1, scaleDuration).SetEase(scaleEaseType).OnComplete([badge] { badge->SetActive(false); });
}
