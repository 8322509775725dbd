#include "platform/render/soft/cover_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Floor and ceiling as ints of values that may lie far off the target, clamped as floats first
// (so the conversion cannot overflow, and truncation gives the rest cheaply). The clamp is
// std::clamp's, without its branches: with the bounds in order the two agree, NaN included.
int FloorWithin(float v, int lo, int hi) {
    v = std::min(std::max(v, static_cast<float>(lo)), static_cast<float>(hi));
    const int t = static_cast<int>(v);
    return t - (static_cast<float>(t) > v ? 1 : 0);
}
int CeilWithin(float v, int lo, int hi) {
    v = std::min(std::max(v, static_cast<float>(lo)), static_cast<float>(hi));
    const int t = static_cast<int>(v);
    return t + (static_cast<float>(t) < v ? 1 : 0);
}
}  // namespace

void CoverMask::Reset(SoftRect clip) {
    clip_ = clip;
    if (clip_.w <= 0 || clip_.h <= 0) clip_.w = clip_.h = 0;
    words_ = (clip_.x + clip_.w + 63) / 64;
    bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(clip_.h), 0);
}

inline bool CoverMask::Covered(int y, int x0, int x1) const {
    const std::uint64_t* row = bits_.data() + static_cast<size_t>(y - clip_.y) * static_cast<size_t>(words_);
    const int w0 = x0 >> 6, w1 = x1 >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (x0 & 63), tail = ~std::uint64_t{0} >> (63 - (x1 & 63));
    if (w0 == w1) return (row[w0] & head & tail) == (head & tail);
    if ((row[w0] & head) != head || (row[w1] & tail) != tail) return false;
    for (int w = w0 + 1; w < w1; ++w)
        if (row[w] != ~std::uint64_t{0}) return false;
    return true;
}

inline void CoverMask::Cover(int y, int x0, int x1) {
    std::uint64_t* row = bits_.data() + static_cast<size_t>(y - clip_.y) * static_cast<size_t>(words_);
    const int w0 = x0 >> 6, w1 = x1 >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (x0 & 63), tail = ~std::uint64_t{0} >> (63 - (x1 & 63));
    if (w0 == w1) {
        row[w0] |= head & tail;
        return;
    }
    row[w0] |= head;
    row[w1] |= tail;
    for (int w = w0 + 1; w < w1; ++w) row[w] = ~std::uint64_t{0};
}

void CoverMask::Add(const SoftPoint* p, size_t n, bool opaque, std::vector<std::uint8_t>& hidden, int& top,
                    int& count) {
    top = count = 0;
    if (n < 3 || clip_.w <= 0 || clip_.h <= 0) return;
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return;  // the filler draws nothing of it
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    const int first = FloorWithin(minY, clip_.y, clip_.y + clip_.h);
    const int end = CeilWithin(maxY, clip_.y, clip_.y + clip_.h);
    if (first >= end) return;
    const int rows = end - first;
    const int left = clip_.x, right = clip_.x + clip_.w - 1;
    const size_t at = hidden.size();
    // Wholly behind later shapes (box and all): nothing to work out row by row, and nothing of it
    // to add, since all it could cover is covered.
    {
        const int x0 = std::max(left, FloorWithin(minX, left - 2, right + 2) - 1);
        const int x1 = std::min(right, CeilWithin(maxX, left - 2, right + 2) + 1);
        int r = 0;
        while (r < rows && (x0 > x1 || Covered(first + r, x0, x1))) ++r;
        if (r == rows) {
            hidden.resize(at + static_cast<size_t>(rows), 1);
            top = first;
            count = rows;
            return;
        }
        // A translucent outline adds nothing, so its edges are not walked: its rows are tested
        // against its box alone (a row hidden that way is hidden whatever its own reach).
        if (!opaque) {
            hidden.resize(at + static_cast<size_t>(rows), 0);
            bool any = r > 0;
            for (int k = 0; k < r; ++k) hidden[at + static_cast<size_t>(k)] = 1;
            for (int k = r + 1; k < rows; ++k)
                if (x0 > x1 || Covered(first + k, x0, x1)) hidden[at + static_cast<size_t>(k)] = any = true;
            if (any) {
                top = first;
                count = rows;
            } else {
                hidden.resize(at);
            }
            return;
        }
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    reach_.assign(static_cast<size_t>(rows), Reach{{inf, inf}, {-inf, -inf}});
    // Edge pieces per row, and how often the outline turns between going down and going up: twice
    // means every row crosses it exactly twice, so the pixels between the two crossings are inside.
    int turns = 0, firstDir = 0, lastDir = 0;
    for (size_t i = 0; i < n; ++i) {
        SoftPoint a = p[i], b = p[i + 1 < n ? i + 1 : 0];
        if (a.y == b.y) continue;
        const int dir = a.y < b.y ? 1 : -1;
        if (firstDir == 0)
            firstDir = dir;
        else if (dir != lastDir)
            ++turns;
        lastDir = dir;
        if (a.y > b.y) std::swap(a, b);
        if (!(b.y > static_cast<float>(first) && a.y < static_cast<float>(end))) continue;
        const float dxdy = (b.x - a.x) / (b.y - a.y);
        const int r0 = FloorWithin(a.y, first, end), r1 = CeilWithin(b.y, first, end);
        float xa = a.x + (std::max(static_cast<float>(r0), a.y) - a.y) * dxdy;
        // The side is fixed for the whole edge: no test per row.
        const int side = dir > 0 ? 0 : 1;
        Reach* e = reach_.data() + (r0 - first);
        for (int r = r0; r < r1; ++r, ++e) {
            const float yb = std::min(static_cast<float>(r + 1), b.y);
            const float xb = a.x + (yb - a.y) * dxdy;
            e->lo[side] = std::min(e->lo[side], std::min(xa, xb));
            e->hi[side] = std::max(e->hi[side], std::max(xa, xb));
            xa = xb;
        }
    }
    if (firstDir != 0 && lastDir != firstDir) ++turns;
    hidden.resize(at + static_cast<size_t>(rows), 0);
    bool any = false;
    const bool adds = opaque && turns == 2;
    // The filler's edges drift from these by float rounding, at most a few units in the last place
    // of the box's size per row; a pixel counts only that far inside.
    const int boxX = FloorWithin(minX, clip_.x, clip_.x + clip_.w);
    const float reachX =
        std::max(std::fabs(minX - static_cast<float>(boxX)), std::fabs(maxX - static_cast<float>(boxX)));
    const float margin = 0.02f + static_cast<float>(rows + 2) * (reachX + 2) * (1.0f / (1 << 20));
    // One pass for both: a row's test reads only its own row, which only its own cover changes, and
    // a hidden row has nothing left to cover (what it paints solidly lies inside its reach).
    for (int r = 0; r < rows; ++r) {
        const Reach& e = reach_[static_cast<size_t>(r)];
        const float lo = std::min(e.lo[0], e.lo[1]), hi = std::max(e.hi[0], e.hi[1]);
        if (!(lo <= hi)) continue;
        const int y = first + r;
        // The filler's cells lie within a cell of the pieces' reach.
        const int h0 = std::max(left, FloorWithin(lo, left - 2, right + 2) - 1);
        const int h1 = std::min(right, CeilWithin(hi, left - 2, right + 2) + 1);
        if (h0 > h1 || Covered(y, h0, h1)) {
            hidden[at + static_cast<size_t>(r)] = any = true;
            continue;
        }
        if (!adds) continue;
        if (static_cast<float>(y) < minY || static_cast<float>(y + 1) > maxY) continue;
        if (!(e.lo[0] <= e.hi[0] && e.lo[1] <= e.hi[1])) continue;
        float in0, in1;
        if (e.hi[0] <= e.lo[1]) {
            in0 = e.hi[0];
            in1 = e.lo[1];
        } else if (e.hi[1] <= e.lo[0]) {
            in0 = e.hi[1];
            in1 = e.lo[0];
        } else {
            continue;  // the two sides cross within this row
        }
        const int x0 = std::max(left, CeilWithin(in0 + margin, left - 1, right + 1));
        const int x1 = std::min(right, FloorWithin(in1 - margin, left - 1, right + 1) - 1);
        if (x0 <= x1) Cover(y, x0, x1);
    }
    if (any) {
        top = first;
        count = rows;
    } else {
        hidden.resize(at);
    }
}
