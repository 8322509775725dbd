#include "ui/hud/tutorial_mode.h"

#include <string>

#include "platform/object/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/tweens.h"

void TutorialMode::Awake() {
    if (!TutorialPanels[0] && !TutorialPanels[1]) BuildDefaultPanels();
}

// An enemy template that authors no panels gets the standard hint: a card with a hand pointing
// down at the enemy (a down-pointing hand reads the same when the enemy is mirrored).
void TutorialMode::BuildDefaultPanels() {
    for (int i = 0; i < 2; ++i) {
        GameObject* panel =
            GameObject::Create(i == 0 ? "TutorialPanelRight" : "TutorialPanelLeft", &transform(), false);
        panel->transform().SetLocalPosition({0, 1.4f, 0});  // clear of the enemy's marker below
        auto* card = panel->AddComponent<SpriteRenderer>();
        card->sprite = "panel_dark";
        card->size = {3.4f, 3.4f};
        card->sortingLayer = 4;
        card->sortingOrder = 1;
        GameObject* hand = GameObject::Create("TutorialHand", &panel->transform());
        auto* handSprite = hand->AddComponent<SpriteRenderer>();
        handSprite->sprite = "arrow_down";
        handSprite->size = {2.3f, 2.3f};
        handSprite->color = Color::Hex(0xF2C14E);
        handSprite->sortingLayer = 4;
        handSprite->sortingOrder = 2;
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
