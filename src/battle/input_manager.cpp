#include "battle/input_manager.h"

#include "battle/game_manager.h"
#include "platform/input/input.h"

Event<int> InputManager::OnTapClicked;

int InputManager::SideOf(float x) { return Input::SideOf(x); }

void InputManager::Update() {
    // Nothing below can raise without a press this frame; the widget queries are the costly part.
    if (!Input::GetMouseButtonDown(0)) return;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began && EventSystem::IsPointerOverGameObject(t.fingerId)) return;
    }
    if (EventSystem::IsPointerOverGameObject()) return;
    if (GameManager::Instance && !GameManager::Instance->IsGameStarted) return;
    OnTapClicked.Raise(SideOf(Input::mousePosition().x));
}
