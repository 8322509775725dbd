#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/draw_list.h"

// One filled outline of a drawing, in the drawing's unit box [-0.5, 0.5]^2 (y up). The outline is a
// simple polygon in either winding, convex or not; `triangles` indexes `points` three at a time and
// is filled when the drawing is finished, so back ends never triangulate art at draw time.
struct ArtShape {
    std::vector<Vector2> points;
    Color color;
    std::vector<int> triangles;  // index triples into points
};

// A named vector drawing of the art library: shapes painted in order, back to front.
struct ArtDrawing {
    std::string name;
    std::vector<ArtShape> shapes;

    // Triangulates every shape that has no triangles yet.
    void Finish();
    // The smallest box holding every point (min, max); a drawing with no points gives zeros.
    std::pair<Vector2, Vector2> Bounds() const;
};

// Builds drawings from simple figures. Every figure becomes one polygon shape; curves are split into
// enough straight pieces to look round at full-screen sizes.
class ArtPen {
public:
    explicit ArtPen(ArtDrawing& drawing) : d_(drawing) {}

    void Poly(std::vector<Vector2> points, Color color);
    void Rect(Vector2 min, Vector2 max, Color color);
    void RoundRect(Vector2 min, Vector2 max, float radius, Color color);
    void Ellipse(Vector2 centre, Vector2 radii, Color color, int segments = 40);
    void Circle(Vector2 centre, float radius, Color color, int segments = 40) {
        Ellipse(centre, {radius, radius}, color, segments);
    }
    // A straight bar of `width` between a and b with square ends.
    void Bar(Vector2 a, Vector2 b, float width, Color color);
    // A bar with round ends (limbs, handles, rain streaks).
    void Capsule(Vector2 a, Vector2 b, float radius, Color color);
    // A band between radii r0 < r1 from angle a0 to a1 (degrees, counter-clockwise from +x).
    void Arc(Vector2 centre, float r0, float r1, float a0, float a1, Color color);
    void Ring(Vector2 centre, float r0, float r1, Color color);
    // A star of `points` tips on radius `outer` with valleys on `inner`; the first tip points up.
    void Star(Vector2 centre, float outer, float inner, int points, Color color);
    // The same figure drawn later through a placement (mirrored halves, rotated icons).
    void Place(const ArtDrawing& other, const Affine2& xf, Color tint = Color::white());

private:
    ArtDrawing& d_;
};

// Outlines of the usual figures as point lists (what ArtPen draws), for drawings that combine or
// outline them before painting.
namespace ArtOutline {
std::vector<Vector2> Rect(Vector2 min, Vector2 max);
std::vector<Vector2> RoundRect(Vector2 min, Vector2 max, float radius);
std::vector<Vector2> Ellipse(Vector2 centre, Vector2 radii, int segments = 40);
std::vector<Vector2> Bar(Vector2 a, Vector2 b, float width);
std::vector<Vector2> Capsule(Vector2 a, Vector2 b, float radius);
std::vector<Vector2> Arc(Vector2 centre, float r0, float r1, float a0, float a1);
std::vector<Vector2> Star(Vector2 centre, float outer, float inner, int points);
}  // namespace ArtOutline

namespace ArtGeometry {
// The outline pushed outwards by `distance` (mitred corners, clamped on sharp tips): ink outlines.
std::vector<Vector2> Offset(const std::vector<Vector2>& points, float distance);
// Twice the signed area (positive when counter-clockwise with y up).
float SignedArea2(const std::vector<Vector2>& points);
// Ear-clipping triangulation of a simple polygon in either winding; index triples.
std::vector<int> Triangulate(const std::vector<Vector2>& points);
// The part of a polygon inside the box [min, max] (Sutherland-Hodgman; exact for convex outlines
// and good enough for the gauges and bars that fill images partially).
std::vector<Vector2> ClipToBox(const std::vector<Vector2>& points, Vector2 min, Vector2 max);
}  // namespace ArtGeometry
