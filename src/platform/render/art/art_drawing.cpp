/*
 * Builds the polygons that the art is made of and cuts them into triangles. The ArtPen figures
 * take their point list from ArtOutline and hand it to Poly, which appends a shape with no
 * triangles, so the order of calls is the painting order. Finish fills in the triangles later
 * through Triangulate. Offset and ClipToBox work on plain point lists and keep no state. Angles
 * are in degrees, counter-clockwise from +x with y up.
 */
#include "platform/render/art/art_drawing.h"

#include <algorithm>
#include <cmath>

namespace {
Vector2 Dir(float degrees) { return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)}; }
// Positive when the path o, a, b turns left, zero when the three lie on one line: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so touching outlines stay valid.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

std::vector<Vector2> ArtOutline::Rect(Vector2 a, Vector2 b) { return {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}; }

std::vector<Vector2> ArtOutline::RoundRect(Vector2 a, Vector2 b, float r) {
    // The radius is held to half the shorter side so that neighbouring corners can't overlap: a 4
    // by 2 box asked for radius 3 gets 1, and its short sides become half circles.
    r = std::min({r, (b.x - a.x) * 0.5f, (b.y - a.y) * 0.5f});
    if (r <= 0) return Rect(a, b);
    std::vector<Vector2> p;
    const int seg = 8;
    // Arc centres counter-clockwise from the bottom right. Corner c sweeps from -90 + 90c degrees,
    // so corner 0 covers -90 to 0; the straight sides arise between the last point of one arc and
    // the first of the next.
    const Vector2 corners[4] = {{b.x - r, a.y + r}, {b.x - r, b.y - r}, {a.x + r, b.y - r}, {a.x + r, a.y + r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= seg; ++i) p.push_back(corners[c] + Dir(-90.0f + 90.0f * c + 90.0f * i / seg) * r);
    return p;
}

std::vector<Vector2> ArtOutline::Ellipse(Vector2 c, Vector2 r, int segments) {
    std::vector<Vector2> p;
    for (int i = 0; i < segments; ++i) {
        Vector2 d = Dir(360.0f * i / segments);
        p.push_back({c.x + d.x * r.x, c.y + d.y * r.y});
    }
    return p;
}

std::vector<Vector2> ArtOutline::Bar(Vector2 a, Vector2 b, float width) {
    Vector2 d = b - a;
    float len = d.magnitude();
    // Without a length there is no direction to widen across; Poly drops the empty list.
    if (len <= 0) return {};
    // Half the width, a quarter turn left of the bar. From (0,0) to (4,0) with width 2, n is (0,1)
    // and the corners run (0,1), (0,-1), (4,-1), (4,1).
    Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
    return {a + n, a - n, b - n, b + n};
}

std::vector<Vector2> ArtOutline::Capsule(Vector2 a, Vector2 b, float r) {
    Vector2 d = b - a;
    // Equal ends fall back to angle 0, and the two half circles below then close into a full
    // circle.
    float base = d.magnitude() > 0 ? std::atan2(d.y, d.x) * Mathf::Rad2Deg : 0.0f;
    std::vector<Vector2> p;
    const int seg = 10;
    for (int i = 0; i <= seg; ++i) p.push_back(b + Dir(base - 90.0f + 180.0f * i / seg) * r);
    for (int i = 0; i <= seg; ++i) p.push_back(a + Dir(base + 90.0f + 180.0f * i / seg) * r);
    return p;
}

std::vector<Vector2> ArtOutline::Arc(Vector2 c, float r0, float r1, float a0, float a1) {
    std::vector<Vector2> p;
    // One piece per 9 degrees but at least 4: a half turn gets 20 pieces, a 20 degree arc gets 4.
    int seg = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 9.0f));
    for (int i = 0; i <= seg; ++i) p.push_back(c + Dir(a0 + (a1 - a0) * i / seg) * r1);
    // The inner edge is walked backwards so the outline goes round the band without crossing
    // itself.
    for (int i = seg; i >= 0; --i) p.push_back(c + Dir(a0 + (a1 - a0) * i / seg) * r0);
    return p;
}

std::vector<Vector2> ArtOutline::Star(Vector2 c, float outer, float inner, int n) {
    std::vector<Vector2> p;
    // Even steps are tips and odd ones valleys, 180/n degrees apart: 36 for a five-pointed star.
    for (int i = 0; i < n * 2; ++i) p.push_back(c + Dir(90.0f + 180.0f * i / n) * (i % 2 ? inner : outer));
    return p;
}

float ArtGeometry::SignedArea2(const std::vector<Vector2>& p) {
    float s = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

std::vector<Vector2> ArtGeometry::Offset(const std::vector<Vector2>& p, float distance) {
    const size_t n = p.size();
    if (n < 3) return p;
    // Flips the edge normals for clockwise outlines, so a positive distance grows the figure in
    // either winding.
    float sign = SignedArea2(p) >= 0 ? 1.0f : -1.0f;
    auto normal = [&](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        float len = d.magnitude();
        return len > 0 ? Vector2{d.y / len * sign, -d.x / len * sign} : Vector2{0, 0};
    };
    std::vector<Vector2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        Vector2 n1 = normal(prev, cur), n2 = normal(cur, next), m = n1 + n2;
        float len = m.magnitude();
        // The normals cancel where the outline doubles back on itself; there is no bisector to
        // follow, so the point moves along one normal.
        if (len < 1e-6f) {
            out.push_back(cur + n2 * distance);
            continue;
        }
        m = m / len;
        float cosHalf = std::max(0.5f, m.x * n2.x + m.y * n2.y);  // sharp tips: at most twice as far
        // Dividing by the cosine moves both edges by the full distance: at a square corner it is
        // about 0.707, so the point travels 1.414 times as far.
        out.push_back(cur + m * (distance / cosHalf));
    }
    return out;
}

std::vector<int> ArtGeometry::Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> out;
    const int n = static_cast<int>(points.size());
    if (n < 3) return out;
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
    // The ear test expects counter-clockwise order. Only the index list is reversed, so the
    // triangles still refer to the caller's points.
    if (SignedArea2(points) < 0) std::reverse(idx.begin(), idx.end());
    auto P = [&](int i) { return points[static_cast<size_t>(i)]; };
    out.reserve(static_cast<size_t>(n - 2) * 3);
    while (idx.size() > 3) {
        bool clipped = false;
        const size_t m = idx.size();
        for (size_t i = 0; i < m; ++i) {
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            Vector2 a = P(ia), b = P(ib), c = P(ic);
            float turn = Cross(a, b, c);
            if (turn < 0) continue;  // reflex corner
            if (turn == 0) {         // straight or doubled corner: drop it, it covers nothing
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            bool ear = true;
            for (size_t j = 0; j < m && ear; ++j) {
                int k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                Vector2 q = P(k);
                // A point at the same position as a corner would count as inside and block the
                // ear, so outlines that meet themselves at a vertex need this skip.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // The scan starts again because the erase made m and the neighbours out of date.
            break;
        }
        if (!clipped) break;  // not simple (self-touching): fan what is left rather than lose it
    }
    // Normally three indices remain and give the last triangle: a square yields one ear and this
    // one.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

std::vector<Vector2> ArtGeometry::ClipToBox(const std::vector<Vector2>& points, Vector2 min, Vector2 max) {
    std::vector<Vector2> poly = points, next;
    // Four half-planes in turn: x >= min.x, x <= max.x, y >= min.y, y <= max.y.
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        auto inside = [&](Vector2 p) {
            switch (edge) {
                case 0:
                    return p.x >= min.x;
                case 1:
                    return p.x <= max.x;
                case 2:
                    return p.y >= min.y;
                default:
                    return p.y <= max.y;
            }
        };
        // Called only when a and b lie on different sides, so the divisor is never zero. For min.x
        // = 0, the edge (-1,0) to (3,4) has t = 0.25 and crosses at (0,1).
        auto cut = [&](Vector2 a, Vector2 b) {
            float t = 0;
            switch (edge) {
                case 0:
                    t = (min.x - a.x) / (b.x - a.x);
                    break;
                case 1:
                    t = (max.x - a.x) / (b.x - a.x);
                    break;
                case 2:
                    t = (min.y - a.y) / (b.y - a.y);
                    break;
                default:
                    t = (max.y - a.y) / (b.y - a.y);
                    break;
            }
            return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        next.clear();
        for (size_t i = 0, n = poly.size(); i < n; ++i) {
            Vector2 a = poly[i], b = poly[(i + 1) % n];
            bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cut(a, b));
        }
        poly.swap(next);
    }
    return poly.size() >= 3 ? poly : std::vector<Vector2>{};
}

void ArtDrawing::Finish() {
    for (ArtShape& s : shapes)
        if (s.triangles.empty()) s.triangles = ArtGeometry::Triangulate(s.points);
}

std::pair<Vector2, Vector2> ArtDrawing::Bounds() const {
    bool any = false;
    Vector2 lo, hi;
    for (const ArtShape& s : shapes)
        for (Vector2 p : s.points) {
            // The first point seeds the box; starting from zeros would stretch it to the origin.
            if (!any) {
                lo = hi = p;
                any = true;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    return {lo, hi};
}

void ArtPen::Poly(std::vector<Vector2> points, Color color) {
    if (points.size() < 3) return;
    d_.shapes.push_back(ArtShape{std::move(points), color, {}});
}
void ArtPen::Rect(Vector2 a, Vector2 b, Color color) { Poly(ArtOutline::Rect(a, b), color); }
void ArtPen::RoundRect(Vector2 a, Vector2 b, float r, Color color) { Poly(ArtOutline::RoundRect(a, b, r), color); }
void ArtPen::Ellipse(Vector2 c, Vector2 r, Color color, int segments) {
    Poly(ArtOutline::Ellipse(c, r, segments), color);
}
void ArtPen::Bar(Vector2 a, Vector2 b, float width, Color color) { Poly(ArtOutline::Bar(a, b, width), color); }
void ArtPen::Capsule(Vector2 a, Vector2 b, float r, Color color) { Poly(ArtOutline::Capsule(a, b, r), color); }
void ArtPen::Arc(Vector2 c, float r0, float r1, float a0, float a1, Color color) {
    Poly(ArtOutline::Arc(c, r0, r1, a0, a1), color);
}
void ArtPen::Ring(Vector2 c, float r0, float r1, Color color) {
    // Two half bands: one closed band would be a polygon touching itself at the seam.
    Arc(c, r0, r1, 0, 180, color);
    Arc(c, r0, r1, 180, 360, color);
}
void ArtPen::Star(Vector2 c, float outer, float inner, int n, Color color) {
    Poly(ArtOutline::Star(c, outer, inner, n), color);
}

void ArtPen::Place(const ArtDrawing& other, const Affine2& xf, Color tint) {
    for (const ArtShape& s : other.shapes) {
        // Triangles aren't copied: Finish makes them anew, which also suits mirrored placements,
        // whose winding is reversed. `other` must not be the pen's own drawing, since Poly grows
        // that list during the loop.
        std::vector<Vector2> p;
        p.reserve(s.points.size());
        for (Vector2 v : s.points) p.push_back(xf.Apply(v));
        Poly(std::move(p), Color{s.color.r * tint.r, s.color.g * tint.g, s.color.b * tint.b, s.color.a * tint.a});
    }
}
