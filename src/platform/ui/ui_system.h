#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

class Graphic;
class GameObject;

// Runs the pointer side of the UI once per frame (a World system, installed by the first widget):
// reads the mouse and every finger from Input, finds the topmost widget that blocks raycasts under
// each (topmost = drawn last: canvas order, then sortingLayer/sortingOrder, then hierarchy), and
// calls its press, release, click, drag and drop handlers. It also answers WidgetQuery (so
// EventSystem::IsPointerOverGameObject works) and the driver's `click NAME`. Works headless: nothing
// has to be drawn for any of this.
class UiSystem {
public:
    static constexpr float DragThreshold = 10;  // screen pixels a press must move to become a drag

    // Adds the system and the WidgetQuery provider once (again if someone replaced the provider).
    static void EnsureInstalled();

    // Every drawn graphic, bottom to top.
    static std::vector<Graphic*> DrawOrder();
    // The graphics that block raycasts at a screen point (pixels, origin bottom left), topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    static Graphic* Raycast(Vector2 screen);
    static bool IsOverWidget(Vector2 screen) { return Raycast(screen) != nullptr; }
    // Screen centre of the active, visible widget named after the last part of `path`, whose
    // ancestors include the earlier parts in order ("dialog/okButton"). Buttons win over other
    // matches, then one that a tap on its centre reaches (not covered), then the one drawn on top.
    static std::optional<Vector2> FindClickable(const std::string& path);
    static GameObject* FindWidget(const std::string& path);

    // Engine and tests: forgets pointers held down (a new scene, a test's reset).
    static void ResetPointers();
};
