#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/rect.h"

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

// The widgets of the current frame in draw order, shared by the canvas (drawing) and the UI system
// (hit testing), so what is hit is exactly what is drawn on top. Internal to the UI.
namespace UiTree {

// The RectMasks above a graphic, as a chain of nodes (each node points at the mask above it).
struct Masks {
    struct Node {
        RectTransform* rect;
        int parent;  // -1 at the outermost mask
    };
    std::vector<Node> nodes;

    bool Contains(int mask, Vector2 canvasPoint) const;
    bool Overlaps(int mask, const Rect& canvasRect) const;
};

struct Entry {
    Graphic* graphic;
    int mask;  // node in Masks, -1 when unmasked
};

// One canvas' graphics, bottom to top; canvas is nullptr for graphics that belong to no canvas.
struct Layer {
    Canvas* canvas = nullptr;
    int rank = 0;  // position among root canvases in hierarchy order
    std::vector<Entry> entries;
};

struct Frame {
    std::vector<Layer> layers;  // bottom to top
    Masks masks;
};

// Lays out every RectTransform (top down) and collects what is drawn, bottom to top.
Frame Collect();
// Only `canvas` (a root canvas), into `layer` (whose room is kept).
void CollectCanvas(Canvas* canvas, Masks& masks, Layer& layer);
// Root canvases in hierarchy order.
std::vector<Canvas*> RootCanvases();
// The mask node covering `object` (built into `masks`), -1 when none.
int MaskOf(const GameObject* object, Masks& masks);

}  // namespace UiTree
