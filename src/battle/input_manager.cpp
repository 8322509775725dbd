#include "battle/input_manager.h"

#include "battle/game_manager.h"
#include "platform/input/input.h"

Event<int> InputManager::OnTapClicked;

int InputManager::SideOf(float x) { return Input::SideOf(x); }

void InputManager::Update() {
    // Every finger that lands is a tap where it lands, so two thumbs on the two halves in one frame
    // strike both ways; the first of them also pressed the pointer, which is counted here instead.
    bool fingerLanded = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase != TouchPhase::Began) continue;
        fingerLanded = true;
        if (EventSystem::IsPointerOverGameObject(t.fingerId)) continue;
        if (GameManager::Instance && !GameManager::Instance->IsGameStarted) continue;
        OnTapClicked.Raise(SideOf(t.position.x));
    }
    if (fingerLanded) return;
    // Nothing below can raise without a press this frame; the widget queries are the costly part.
    if (!Input::GetMouseButtonDown(0)) return;
    if (EventSystem::IsPointerOverGameObject()) return;
    if (GameManager::Instance && !GameManager::Instance->IsGameStarted) return;
    OnTapClicked.Raise(SideOf(Input::mousePosition().x));
}
