#include "platform/animation/shape_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/skeleton_data.h"

namespace {
constexpr int Segments = 8;  // per half circle of a capsule

Vector2 Normalized(Vector2 v) {
    float m = v.magnitude();
    return m > 1e-6f ? v / m : Vector2{1, 0};
}

// Each point of CapsulePoints as (end, direction): the point is end + direction * radius.
void CapsuleDirections(Vector2 p0, Vector2 p1, std::vector<Vector2>& out) {
    Vector2 u = Normalized(p1 - p0), n{-u.y, u.x};
    for (int i = 0; i <= Segments; ++i) {  // around p1, from +n through +u to -n
        float a = Mathf::PI * static_cast<float>(i) / Segments;
        out.push_back(n * std::cos(a) + u * std::sin(a));
    }
    for (int i = 0; i <= Segments; ++i) {  // around p0, from -n through -u to +n
        float a = Mathf::PI * static_cast<float>(i) / Segments;
        out.push_back(n * -std::cos(a) - u * std::sin(a));
    }
}

// A vertex pushed outwards by `w` along its corner's bisector is cur + bisector * (w / cosHalf).
void Bisectors(const std::vector<Vector2>& pts, std::vector<Vector2>& bisectors, std::vector<float>& cosHalf) {
    size_t n = pts.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 &a = pts[i], &b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    float wind = area >= 0 ? 1.0f : -1.0f;  // counter-clockwise: outward normal of (dx, dy) is (dy, -dx)
    for (size_t i = 0; i < n; ++i) {
        const Vector2& prev = pts[(i + n - 1) % n];
        const Vector2& cur = pts[i];
        const Vector2& next = pts[(i + 1) % n];
        Vector2 e0 = Normalized(cur - prev), e1 = Normalized(next - cur);
        Vector2 n0{e0.y * wind, -e0.x * wind}, n1{e1.y * wind, -e1.x * wind};
        Vector2 bis = Normalized(n0 + n1);
        bisectors.push_back(bis);
        cosHalf.push_back(std::max(0.35f, bis.x * n0.x + bis.y * n0.y));  // caps very sharp corners
    }
}
// A tapered capsule as a convex outline: a half circle round each end, joined by straight sides.
std::vector<Vector2> CapsulePoints(Vector2 p0, Vector2 p1, float r0, float r1) {
    std::vector<Vector2> dirs;
    dirs.reserve(2 * (Segments + 1));
    CapsuleDirections(p0, p1, dirs);
    std::vector<Vector2> pts;
    pts.reserve(dirs.size());
    for (size_t i = 0; i < dirs.size(); ++i) pts.push_back(i <= Segments ? p1 + dirs[i] * r1 : p0 + dirs[i] * r0);
    return pts;
}
}  // namespace

ShapeGeometry ShapeGeometry::Of(const ShapeData& shape) {
    ShapeGeometry g;
    g.outlined = shape.outline != "none" && shape.outlineWidth > 0;
    g.autoOutline = shape.outline == "auto";
    g.rimOutline = shape.outline != "none" ? shape.outlineWidth : 0;
    const float ow = shape.outlineWidth;
    switch (shape.kind) {
        case ShapeData::Kind::Circle:
            g.extent = shape.points[0].magnitude() + shape.radius + std::max(ow, g.rimOutline);
            break;
        case ShapeData::Kind::Capsule: {
            const float r0 = shape.radius, r1 = shape.radius2 >= 0 ? shape.radius2 : shape.radius;
            const Vector2 p0 = shape.points[0], p1 = shape.points[1];
            g.line = CapsulePoints(p0, p1, r0 + ow, r1 + ow);
            g.body = CapsulePoints(p0, p1, r0, r1);
            // A lighter stripe along one side gives the limb some roundness.
            Vector2 u = Normalized(p1 - p0), n{-u.y, u.x};
            g.highlight = CapsulePoints(p0 + n * (r0 * 0.38f), p1 + n * (r1 * 0.38f), r0 * 0.34f, r1 * 0.34f);
            CapsuleDirections(p0, p1, g.rimDirections);
            g.rimRadius0 = r0 + g.rimOutline;
            g.rimRadius1 = r1 + g.rimOutline;
            g.extent = std::max(p0.magnitude(), p1.magnitude()) + std::max(std::fabs(r0), std::fabs(r1)) +
                       std::max(std::fabs(ow), std::fabs(g.rimOutline));
            break;
        }
        case ShapeData::Kind::Polygon: {
            Bisectors(shape.points, g.rimDirections, g.rimCosHalf);
            g.line.reserve(shape.points.size());
            float far = 0;
            for (size_t i = 0; i < shape.points.size(); ++i) {
                g.line.push_back(shape.points[i] + g.rimDirections[i] * (ow / g.rimCosHalf[i]));
                far = std::max(far, shape.points[i].magnitude());
            }
            g.extent = far + std::max(std::fabs(ow), std::fabs(g.rimOutline)) / 0.35f;
            break;
        }
    }
    return g;
}
