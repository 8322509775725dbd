#include "ui/hud/tutorial_mode.h"

#include <string>

#include "platform/object/transform.h"
#include "platform/time/tweens.h"

void TutorialMode::Awake() {
    if (!TutorialPanels[0] && !TutorialPanels[1]) BuildDefaultPanels();
}

// An enemy template that authors no panels gets plain holders: the battle's tap hint draws the one
// hint of the freeze (the half to tap, a tapping hand and "TAP"), and a second picture over the
// enemy would only compete with it.
void TutorialMode::BuildDefaultPanels() {
    for (int i = 0; i < 2; ++i) {
        GameObject* panel =
            GameObject::Create(i == 0 ? "TutorialPanelRight" : "TutorialPanelLeft", &transform(), false);
        GameObject* hand = GameObject::Create("TutorialHand", &panel->transform());
        TutorialPanels[static_cast<size_t>(i)] = panel;
        TutorialHands[static_cast<size_t>(i)] = &hand->transform();
    }
}

void TutorialMode::SetPanel(bool active) {
    if (GameObject* panel = TutorialPanels[static_cast<size_t>(Index())].get()) panel->SetActive(active);
}

void TutorialMode::OnEnable() {
    SetPanel(true);
    AnimateTutorialHand();
}

void TutorialMode::OnDisable() { SetPanel(false); }

void TutorialMode::Pulse(Transform& t) {
    // A repeated call restarts the pulse instead of stacking a second endless one on top.
    Tweens::Kill(&t);
    t.SetLocalScale(Vector3::one());
    DOScale(t, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

void TutorialMode::AnimateTutorialHand() {
    if (Transform* hand = TutorialHands[static_cast<size_t>(Index())].get()) Pulse(*hand);
    Transform* parent = transform().parent();
    if (parent && parent->childCount() > 1) _mark = parent->GetChild(1)->gameObject();
    if (_mark) Pulse(_mark->transform());
}

void TutorialMode::TutorialModeSideChange() {
    SetPanel(false);
    StartRoutine(StatusOnLater());
}

Routine TutorialMode::StatusOnLater() {
    co_await Seconds(0.5f);
    TutorialModeStatusOn();
}

void TutorialMode::TutorialModeStatusOn() {
    SetPanel(true);
    AnimateTutorialHand();
}

void TutorialMode::TutorialModeSideChangeForEnemy3() {
    SetPanel(false);
    Side = -Side;
}
