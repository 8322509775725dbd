#pragma once
#include "platform/object/behaviour.h"
#include "platform/render/colorable.h"

// Fades and locks a whole subtree of widgets: every graphic below draws with its alpha multiplied by
// the alphas of its groups; a group that is not interactable makes every button, toggle and slider
// below it inert; one that does not block raycasts lets the pointer through its graphics (they no
// longer count as "over a widget" either). As a Colorable, fade tweens move `alpha`.
class CanvasGroup : public Behaviour, public Colorable {
public:
    float alpha = 1;                  // 0..1, multiplies the drawn alpha of everything below
    bool interactable = true;         // false: selectables below ignore the pointer
    bool blocksRaycasts = true;       // false: graphics below are not hit
    bool ignoreParentGroups = false;  // stop at this group when combining with groups above

    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(Color c) override { alpha = c.a; }

    // The combined state of the groups on `object` and above it (a disabled group counts as absent).
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined Of(const GameObject* object);
};
