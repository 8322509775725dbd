/*
 * Start records the camera's x and collects the child layers; each Update shifts the whole group
 * by a share of the camera's movement, then checks both edges. The layers work as a ring:
 * leftIndex and rightIndex name the current outermost ones, so a wrap moves one Transform and
 * leaves the vector's order alone.
 */
#include "battle/scenery/scroll_background.h"

#include "platform/camera/camera.h"
#include "platform/object/transform.h"

void ScrollBackground::Start() {
    if (Camera* cam = Camera::main()) camTransfrom = &cam->transform();
    if (camTransfrom) lastCamX = camTransfrom->position().x;
    layers.clear();
    // The children must be ordered from left to right, because the first and last are taken as the
    // edges.
    for (Transform* child : transform().children()) layers.push_back(child);
    leftIndex = 0;
    rightIndex = static_cast<int>(layers.size()) - 1;
}

void ScrollBackground::Update() {
    if (!camTransfrom || layers.empty()) return;
    const float camX = camTransfrom->position().x;
    transform().Translate({(camX - lastCamX) * paralaxSpeed, 0, 0});
    lastCamX = camX;
    Transform* left = layers[static_cast<size_t>(leftIndex)].get();
    Transform* right = layers[static_cast<size_t>(rightIndex)].get();
    if (left && camX < left->position().x + viewZone) ScrollLeft();
    // ScrollLeft may have changed rightIndex, so the right edge is looked up again.
    right = layers[static_cast<size_t>(rightIndex)].get();
    if (right && camX > right->position().x - viewZone) ScrollRight();
}

void ScrollBackground::ScrollLeft() {
    Transform* left = layers[static_cast<size_t>(leftIndex)].get();
    Transform* right = layers[static_cast<size_t>(rightIndex)].get();
    if (!left || !right) return;
    // With layers at -40, 0 and 40, the one at 40 goes to -80; leftIndex becomes 2 and rightIndex
    // 1.
    right->SetPosition({left->position().x - backgroundSize, 0, 0});
    const int oldRight = rightIndex;
    rightIndex = oldRight - 1 < 0 ? static_cast<int>(layers.size()) - 1 : oldRight - 1;
    leftIndex = oldRight;
}

void ScrollBackground::ScrollRight() {
    Transform* left = layers[static_cast<size_t>(leftIndex)].get();
    Transform* right = layers[static_cast<size_t>(rightIndex)].get();
    if (!left || !right) return;
    left->SetPosition({right->position().x + backgroundSize, 0, 0});
    const int oldLeft = leftIndex;
    leftIndex = oldLeft + 1 >= static_cast<int>(layers.size()) ? 0 : oldLeft + 1;
    rightIndex = oldLeft;
}
