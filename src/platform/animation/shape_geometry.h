#pragma once
#include <vector>

#include "platform/base/math.h"

struct ShapeData;

// A shape's outlines in its bone's frame, worked out once when the data loads: what a figure
// draws each frame is these points placed by the bone, so nothing is rebuilt per frame. The rim
// (a silhouette's flat edge) grows with the figure's scale, so its points are kept as directions
// to stretch by the frame's width, with the very arithmetic a fresh outline would use.
struct ShapeGeometry {
    // Capsule: the filled outline, the outline ring grown by the outline width, the lighter stripe.
    // Polygon: only `line` (the vertices inflated by the outline width); the fill is its points.
    std::vector<Vector2> body, line, highlight;
    // Capsule: per point, its direction from its end centre (the first half round points[1], the
    // second round points[0]). Polygon: per vertex, the corner's bisector.
    std::vector<Vector2> rimDirections;
    std::vector<float> rimCosHalf;         // polygon: the bisector's cosine to the edge normal (capped)
    float rimRadius0 = 0, rimRadius1 = 0;  // capsule: end radii with the outline width, before the rim
    float rimOutline = 0;                  // the outline width a rim adds to (0 without an outline)
    bool outlined = false;                 // an outline is drawn
    bool autoOutline = false;              // the outline is a darker shade of the fill
    float extent = 0;                      // bone units from the bone's origin that any of it can reach

    static ShapeGeometry Of(const ShapeData& shape);
};
