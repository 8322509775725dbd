#pragma once
#include <cstddef>
#include <cstring>

#include "platform/render/draw_list.h"

// Outline points placed through an affine map two at a time, with the very arithmetic
// Affine2::Apply does (x' = a*x + c*y + tx, in that order, each step rounded as it does), so what
// comes out is the same to the bit: a figure's many outlines are most of what collecting a frame
// costs, and one point at a time leaves half of every register unused.
namespace PlacedPoints {
using Lanes = float __attribute__((vector_size(16)));  // two points: x0 y0 x1 y1

inline Lanes Load(const Vector2* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(Vector2* p, Lanes v) { std::memcpy(static_cast<void*>(p), &v, sizeof v); }
inline Lanes Both(float x, float y) { return Lanes{x, y, x, y}; }

// An Affine2 spread over two points' lanes.
struct Map {
    explicit Map(const Affine2& m) : ab(Both(m.a, m.b)), cd(Both(m.c, m.d)), t(Both(m.tx, m.ty)) {}
    Lanes Apply(Lanes p) const {
        const Lanes xs = __builtin_shufflevector(p, p, 0, 0, 2, 2);
        const Lanes ys = __builtin_shufflevector(p, p, 1, 1, 3, 3);
        return xs * ab + ys * cd + t;
    }
    Lanes ab, cd, t;
};

// out[i] = m.Apply(src[i]).
inline void Place(const Affine2& m, const Vector2* src, size_t n, Vector2* out) {
    const Map map(m);
    size_t i = 0;
    for (; i + 2 <= n; i += 2) Store(out + i, map.Apply(Load(src + i)));
    if (i < n) out[i] = m.Apply(src[i]);
}

// out[i] = m.Apply(from + dirs[i] * r): points on a circle round `from`.
inline void Around(const Affine2& m, Vector2 from, const Vector2* dirs, float r, size_t n, Vector2* out) {
    const Map map(m);
    const Lanes base = Both(from.x, from.y), k = Both(r, r);
    size_t i = 0;
    for (; i + 2 <= n; i += 2) Store(out + i, map.Apply(base + Load(dirs + i) * k));
    if (i < n) out[i] = m.Apply(from + dirs[i] * r);
}

// out[i] = m.Apply(src[i] + dirs[i] * (w / cosHalf[i])): every vertex pushed out along its bisector.
inline void Inflated(const Affine2& m, const Vector2* src, const Vector2* dirs, const float* cosHalf, float w, size_t n,
                     Vector2* out) {
    const Map map(m);
    size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const float k0 = w / cosHalf[i], k1 = w / cosHalf[i + 1];
        Store(out + i, map.Apply(Load(src + i) + Load(dirs + i) * Lanes{k0, k0, k1, k1}));
    }
    if (i < n) out[i] = m.Apply(src[i] + dirs[i] * (w / cosHalf[i]));
}
}  // namespace PlacedPoints
