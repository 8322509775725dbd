/*
 * Publishes the scene's shared drag state and hides its picture.
 */
#include "shop/drag_controller.h"

void DragController::Awake() {
    Instance = this;
    if (DragObject) DragObject->SetActive(false);
}

void DragController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}
