#pragma once
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

class RectTransform;

// The root of a user interface: its rectangle is the whole canvas (the 1920x1080 reference widened
// or heightened to the screen's aspect, see CanvasMetrics), origin bottom left, and it draws every
// widget below it in hierarchy order (later siblings on top). Canvases stack by sortingOrder, then by
// hierarchy order. Keep the canvas object at the root, unscaled and unrotated: its position is held
// at the origin so that canvas units and the world positions of UI objects are the same numbers.
// A canvas below another canvas draws nothing of its own: the outer one draws the whole tree.
//
//   auto* canvas = Canvas::Create("HudCanvas", 10);   // object with Canvas + RectTransform
//   auto* label = RectTransform::Create("coinText", canvas->rectTransform());
class Canvas : public Renderer {
public:
    // A new root object carrying a Canvas (and its RectTransform) drawn at `order`.
    static Canvas* Create(const std::string& name, int order = 0);
    // A canvas coming or going changes which rectangles are canvas roots.
    Canvas() { RectTransform::InvalidateLayout(); }
    ~Canvas() override { RectTransform::InvalidateLayout(); }

    RectTransform* rectTransform();
    // The canvas above this one (nullptr at the top).
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }

    void Draw(DrawList& list) override;

protected:
    void Awake() override;
};
