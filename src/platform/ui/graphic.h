#pragma once
#include "platform/render/colorable.h"
#include "platform/render/renderer.h"

class Canvas;
class RectTransform;

// A visible widget: it fills its object's RectTransform and draws into the canvas space of the
// DrawList, tinted by `color` with the alphas of the CanvasGroups above it. Graphics are drawn by
// their Canvas in hierarchy order; sortingLayer and sortingOrder lift one above its siblings' order
// within the canvas. raycastTarget graphics are what the pointer hits (and what counts as "over a
// widget"); the hit then goes to the handlers on that object or the nearest ancestor that has them.
// A graphic under no canvas draws by itself on canvas layer 0, in creation order.
class Graphic : public Renderer, public Colorable {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    // The RectTransform of this object (added if the object had none).
    RectTransform* rectTransform();
    Canvas* canvas() const;

    // Drawn colour: `color`, times the state tint of a button or toggle using this graphic, with the
    // alpha of the canvas groups above applied.
    Color drawnColor() const;
    // True when this graphic is drawn at all: active, enabled, visible and not faded out by a group.
    bool IsDrawn() const;

    // Engine: describes this graphic into `list` (Begin already called by the canvas).
    virtual void DrawGraphic(DrawList& list) = 0;
    void Draw(DrawList& list) override;  // only for graphics without a canvas

    // Engine: the tint a Selectable applies to its target graphic (pressed, disabled looks).
    Color stateTint = Color::white();

protected:
    void Awake() override;
};
