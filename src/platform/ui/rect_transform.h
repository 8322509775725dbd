#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/ui/rect.h"

class Transform;

// The rectangle of a UI object, laid out inside its parent's rectangle:
//   anchorMin/anchorMax  fractions (0..1) of the parent's rectangle the corners are tied to; equal
//                        anchors pin a point, different ones stretch with the parent
//   pivot                the point (fractions of this rectangle) that sits at the anchored position,
//                        and that scaling and rotation turn around
//   anchoredPosition     the pivot's offset from the anchors' reference point, canvas units
//   sizeDelta            size minus the anchors' span; equal anchors make it the plain size
// UI objects live in canvas space: their Transform's world position is canvas units, and the
// Transform's local position is always this object's pivot relative to the parent's pivot. The two
// stay in step: layout writes the Transform, and a Transform moved from outside (a move tween) is
// read back into anchoredPosition at the next layout or read. Parents' scale and rotation apply.
// A parent without a RectTransform counts as an empty rectangle at its origin.
//
//   auto* rt = RectTransform::Create("okButton", dialog);
//   rt->SetAnchors({0.5f, 0}, {0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 40}).SetSizeDelta({320, 96});
class RectTransform : public Behaviour {
public:
    RectTransform();
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;
    // Every RectTransform that exists, in creation order (layout starts from their roots only).
    static const std::vector<RectTransform*>& All();
    // Grows whenever a RectTransform is made or destroyed, so what is worked out from All() can be
    // kept until then.
    static unsigned long long AllVersion() { return allVersion_; }

    // A new active UI object named `name` under `parent` (a RectTransform or any Transform).
    static RectTransform* Create(const std::string& name, RectTransform* parent);
    static RectTransform* Create(const std::string& name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;  // reads back a Transform moved from outside first
    Vector2 sizeDelta() const { return sizeDelta_; }

    RectTransform& SetAnchors(Vector2 min, Vector2 max);
    RectTransform& SetAnchors(Vector2 point) { return SetAnchors(point, point); }
    RectTransform& SetPivot(Vector2 v);  // keeps anchoredPosition; the rectangle moves around the pivot
    RectTransform& SetAnchoredPosition(Vector2 v);
    RectTransform& SetSizeDelta(Vector2 v);
    // Anchors to the parent's corners with the given insets (positive insets shrink the rectangle).
    RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // This rectangle in its own space: the pivot is the origin, unscaled canvas units.
    Rect rect() const;
    Vector2 size() const;
    // The four corners in canvas units (bottom left, top left, top right, bottom right), with every
    // scale and rotation of the chain applied.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Bounding box of the corners, canvas units.
    Rect canvasRect() const;
    Vector2 canvasCenter() const;
    // Centre in screen pixels (origin bottom left).
    Vector2 screenCenter() const;

    // A canvas point to this rectangle's own space (pivot origin); false when scaled to nothing.
    bool CanvasToLocal(Vector2 canvas, Vector2& local) const;
    bool ContainsCanvasPoint(Vector2 canvas) const;

    // The parent's RectTransform, or nullptr.
    RectTransform* parentRect() const;

    // Engine: anything that changes what a rectangle's size is worked out from, besides a
    // RectTransform's own setters, the hierarchy and the screen size (a Canvas coming or going).
    static void InvalidateLayout() { ++layoutVersion_; }

    // Engine: puts the Transform where the layout says (reading back an outside move first). Done
    // for every widget each frame by the UI system and the canvas; reads and writes here do it too.
    void SyncTransform() const;

protected:
    void Awake() override;

private:
    Vector2 ComputeAnchorReference() const;
    Rect ParentLocalRect() const;
    bool IsCanvasRoot() const;
    // The size, the parent, whether this is a root canvas and the anchors' reference point, worked
    // out again only when the layout, the hierarchy or the screen changed since (layout reads them
    // many times a frame).
    void Refresh() const;
    static inline unsigned long long layoutVersion_ = 0;
    static inline unsigned long long allVersion_ = 0;
    struct Cached {
        unsigned long long version = ~0ull;
        int screenWidth = -1, screenHeight = -1;
        RectTransform* parent = nullptr;
        bool canvasRoot = false;
        Vector2 size{};
        Vector2 anchorReference{};  // in the parent's own space; every layout of this rectangle reads it
    };
    mutable Cached cached_;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{};  // canvas units
    Vector2 sizeDelta_{100, 100};         // canvas units
    mutable Vector2 writtenLocal_{};      // the local position layout last wrote to the Transform
    mutable bool written_ = false;
};
