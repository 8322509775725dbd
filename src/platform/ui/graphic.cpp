/*
 * Works out a widget's final colour and visibility from its own state and the canvas groups above
 * it, and draws it directly when it has no canvas.
 */
#include "platform/ui/graphic.h"

#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

// Called for its side effect: a missing RectTransform is added here.
void Graphic::Awake() { rectTransform(); }

RectTransform* Graphic::rectTransform() {
    if (auto* rt = GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Color Graphic::drawnColor() const {
    Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    c.a *= CanvasGroup::Of(gameObject()).alpha;
    return c;
}

bool Graphic::IsDrawn() const {
    // Only the group alpha counts: a graphic whose own `color` has alpha 0 still passes.
    return isActiveAndEnabled() && visible && !gameObject()->IsDestroying() && CanvasGroup::Of(gameObject()).alpha > 0;
}

void Graphic::Draw(DrawList& list) {
    if (canvas() || !IsDrawn()) return;  // a canvas draws its own graphics in hierarchy order
    list.Begin(DrawSpace::Canvas, 0, sortingOrder);
    DrawGraphic(list);
}
