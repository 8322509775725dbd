#include "platform/render/soft/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SOFT_RASTER_WIDE 1
#endif

// Remembers that row `y` has deltas in cells lo..hi. Touching or overlapping spans join; past the
// fourth, a span joins the last one over the gap (its zero cells are walked, which is harmless).
inline void SoftRaster::AddSpan(Span* s, int& n, int lo, int hi) {
    for (int j = 0; j < n; ++j)
        if (lo <= s[j].hi + 1 && hi + 1 >= s[j].lo) {
            s[j].lo = std::min(s[j].lo, lo);
            s[j].hi = std::max(s[j].hi, hi);
            return;
        }
    if (n < MaxSpans) {
        s[n++] = {lo, hi};
        return;
    }
    s[n - 1].lo = std::min(s[n - 1].lo, lo);
    s[n - 1].hi = std::max(s[n - 1].hi, hi);
}

namespace {
// `narrow ? a : b`, picked by bits rather than by a branch: which it is depends on where an edge
// crosses a row, which no predictor can guess.
inline float Pick(bool narrow, float a, float b) {
    std::uint32_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    const std::uint32_t m = 0u - static_cast<std::uint32_t>(narrow);
    const std::uint32_t r = (ia & m) | (ib & ~m);
    float f;
    std::memcpy(&f, &r, sizeof f);
    return f;
}
}  // namespace

// An edge's piece from x0 to x1 (in order, inside the box) `d` high: the area it leaves right of
// it in each cell it crosses, and the rest of `d` in the cell after, which carries it on along the
// row. x0i is x0's floor, x1i x1's ceiling.
inline void SoftRaster::Deposit(float* row, float x0, float x1, int x0i, int x1i, float d) {
    const float x0Floor = static_cast<float>(x0i), x1Ceil = static_cast<float>(x1i);
    const float s = 1.0f / (x1 - x0);
    const float x0f = x0 - x0Floor;
    const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
    const float x1f = x1 - x1Ceil + 1;
    const float am = 0.5f * s * x1f * x1f;
    if (x1i > x0i + 2) {
        row[x0i] += d * a0;
        const float a1 = s * (1.5f - x0f);
        row[x0i + 1] += d * (a1 - a0);
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
        const float a2 = a1 + (x1i - x0i - 3) * s;
        row[x1i - 1] += d * (1 - a2 - am);
        row[x1i] += d * am;
        return;
    }
    // Two cells or three, both worked out and one kept: a narrow piece's third add is a zero into
    // its second cell, which changes no sum (at most the sign of a zero, which coverage drops).
    const bool narrow = x1i <= x0i + 1;
    const float xmf = 0.5f * (x0 + x1) - x0Floor;
    row[x0i] += Pick(narrow, d - d * xmf, d * a0);
    row[x0i + 1] += Pick(narrow, d * xmf, d * (1 - a0 - am));
    row[x0i + 2 - static_cast<int>(narrow)] += Pick(narrow, 0.0f, d * am);
}

// Accumulates, per pixel, the signed area that each edge adds to the right of itself; a running sum
// along a row then gives the covered share of each pixel. Points are relative to the shape's box.
template <bool Plain>
void SoftRaster::Line(SoftPoint p0, SoftPoint p1) {
    if (p0.y == p1.y) return;
    float dir = 1;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1;
    }
    // Wholly above or below the rows being drawn.
    if (!(p1.y > static_cast<float>(rowLo_) && p0.y < static_cast<float>(rowHi_))) return;
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    if (p0.y < 0) x -= p0.y * dxdy;
    // Clamped as floats first: far-away points must not overflow the conversion to int.
    const int yStart = static_cast<int>(std::clamp(p0.y, 0.0f, static_cast<float>(boxH_)));
    // The ceiling of the clamped end is the clamped ceiling (the box's height is whole).
    const float endY = std::clamp(p1.y, 0.0f, static_cast<float>(boxH_));
    const int endT = static_cast<int>(endY);
    const int yEnd = std::min(rowHi_, endT + (static_cast<float>(endT) < endY ? 1 : 0));
    const int stride = boxW_ + 2;
    // Rows above those drawn (and skipped rows) still move x on the same way, step by step, so the
    // rows drawn get the same sums.
    int y = yStart;
    for (const int above = std::min(yEnd, rowLo_); y < above; ++y)
        x += dxdy * (std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y));
    const std::uint8_t* skip = skipping_ ? skip_.data() : nullptr;
    for (; y < yEnd; ++y) {
        const float dy = std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
        const float xNext = x + dxdy * dy;
        if (skip && skip[y]) {
            x = xNext;
            continue;
        }
        float* row = acc_.data() + static_cast<size_t>(y - rowLo_) * stride;
        const float d = dy * dir;
        float x0 = std::min(x, xNext), x1 = std::max(x, xNext);
        x0 = std::clamp(x0, 0.0f, static_cast<float>(boxW_));
        x1 = std::clamp(x1, 0.0f, static_cast<float>(boxW_));
        // Both are clamped to [0, box width], so truncation is the floor (and a cheaper one).
        const int x0i = static_cast<int>(x0);
        const int x1t = static_cast<int>(x1);
        const int x1i = x1t + (static_cast<float>(x1t) < x1 ? 1 : 0);
        if (Plain) {  // the reference walks from each row's first to its last touched cell
            int& first = rowFirst_[static_cast<size_t>(y)];
            int& last = rowLast_[static_cast<size_t>(y)];
            first = std::min(first, x0i);
            last = std::max(last, std::max(x1i, x0i + 1));
        } else {
            AddSpan(spans_.data() + static_cast<size_t>(y) * MaxSpans, spanCount_[static_cast<size_t>(y)], x0i,
                    std::max(x1i, x0i + 1));
        }
        Deposit(row, x0, x1, x0i, x1i, d);
        x = xNext;
    }
}

// The deltas of one edge's piece in one row: from x to xNext, `d` high (signed by the edge's way).
inline void SoftRaster::Cross(float* row, Span* spans, int& n, float w, float x, float xNext, float d) {
    float x0 = std::min(x, xNext), x1 = std::max(x, xNext);
    // std::clamp's result, without its branches (the bounds are in order, so the two agree even
    // for a NaN).
    x0 = std::min(std::max(x0, 0.0f), w);
    x1 = std::min(std::max(x1, 0.0f), w);
    const int x0i = static_cast<int>(x0);
    const int x1t = static_cast<int>(x1);
    const int x1i = x1t + (static_cast<float>(x1t) < x1 ? 1 : 0);
    AddSpan(spans, n, x0i, std::max(x1i, x0i + 1));
    Deposit(row, x0, x1, x0i, x1i, d);
}

// The same deltas as the reference walk, row for row, with less work per row: a row the edge
// crosses from top to bottom is exactly one high (its height is (y + 1) - y, whole numbers well
// inside a float's reach), so only the edge's first and last rows work their height out.
void SoftRaster::Walk(SoftPoint p0, SoftPoint p1) {
    if (p0.y == p1.y) return;
    float dir = 1;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1;
    }
    if (!(p1.y > static_cast<float>(rowLo_) && p0.y < static_cast<float>(rowHi_))) return;
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    if (p0.y < 0) x -= p0.y * dxdy;
    const int yStart = static_cast<int>(std::clamp(p0.y, 0.0f, static_cast<float>(boxH_)));
    const float endY = std::clamp(p1.y, 0.0f, static_cast<float>(boxH_));
    const int endT = static_cast<int>(endY);
    const int yEnd = std::min(rowHi_, endT + (static_cast<float>(endT) < endY ? 1 : 0));
    // Rows [whole0, whole1) lie wholly between the ends: from the first row at or below p0.y to
    // the last ending at or above p1.y (rows below endT do, being inside the box).
    const int whole0 = std::min(yStart + (static_cast<float>(yStart) < p0.y ? 1 : 0), yEnd);
    const int whole1 = std::max(whole0, std::min(endT, yEnd));
    const int stride = boxW_ + 2;
    const std::uint8_t* skip = skip_.data();  // the fast path always has it (all zeros when not skipping)
    // Members in locals: the stores into spans could otherwise be taken to change them.
    float* const acc = acc_.data();
    Span* const spans = spans_.data();
    int* const counts = spanCount_.data();
    const int lo = rowLo_;
    const float w = static_cast<float>(boxW_);
    for (int y = yStart; y < yEnd; ++y) {
        const float dy = y >= whole0 && y < whole1
                             ? 1.0f
                             : std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
        const float xNext = x + dxdy * dy;
        // Rows above those drawn (and skipped rows) still move x on, so the rows drawn get the
        // same sums.
        if (y >= lo && !skip[y])
            Cross(acc + static_cast<size_t>(y - lo) * static_cast<size_t>(stride),
                  spans + static_cast<size_t>(y) * MaxSpans, counts[y], w, x, xNext, dy * dir);
        x = xNext;
    }
}

void SoftRaster::Fill(const SoftPoint* pts, size_t n, SoftColour c, HiddenRows skip, int from, int to) {
    if (n < 3 || c.a == 0 || !target_ || !target_->pixels) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (size_t i = 0; i < n; ++i) {
        const SoftPoint& p = pts[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const SoftRect clip = target_->Clip();
    // Outlines reaching left of the box keep covering its first column: x is clamped, not cut.
    auto within = [](float v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    boxX_ = within(std::floor(minX), clip.x, clip.x + clip.w);
    boxY_ = within(std::floor(minY), clip.y, clip.y + clip.h);
    const int right = within(std::ceil(maxX) + 1, clip.x, clip.x + clip.w);
    const int bottom = within(std::ceil(maxY) + 1, clip.y, clip.y + clip.h);
    boxW_ = right - boxX_;
    boxH_ = bottom - boxY_;
    if (boxW_ <= 0 || boxH_ <= 0) return;
    // Only the box's rows in [from, to) are drawn, a strip of them at a time: rows above a strip
    // only move the edges' x on, as a whole-box fill would, so the strips give the same pixels,
    // and the deltas of a wide shape need no more memory than a strip of it.
    const int lo = std::clamp(from - boxY_, 0, boxH_), hi = std::clamp(to - boxY_, lo, boxH_);
    const int strip = std::max(1, StripCells / (boxW_ + 2));
    for (int top = lo; top < hi; top += strip) FillStrip(pts, n, c, skip, top, std::min(hi, top + strip));
}

void SoftRaster::FillStrip(const SoftPoint* pts, size_t n, SoftColour c, HiddenRows skip, int top, int bottom) {
    const int stride = boxW_ + 2;
    // Row rowLo_ of the box is the first with deltas.
    rowLo_ = top;
    rowHi_ = bottom;
    const size_t cells = static_cast<size_t>(stride) * static_cast<size_t>(rowHi_ - rowLo_);
    if (acc_.size() < cells) acc_.resize(cells, 0.0f);
    const size_t rows = static_cast<size_t>(boxH_);
    if (rowFirst_.size() < rows) {
        rowFirst_.resize(rows);
        rowLast_.resize(rows);
        spanCount_.resize(rows);
        spans_.resize(rows * MaxSpans);
        skip_.resize(rows);
    }
    if (plain_) {
        std::fill(rowFirst_.begin() + rowLo_, rowFirst_.begin() + rowHi_, stride);
        std::fill(rowLast_.begin() + rowLo_, rowLast_.begin() + rowHi_, -1);
    } else {
        std::fill(spanCount_.begin() + rowLo_, spanCount_.begin() + rowHi_, 0);
    }
    skipping_ = false;
    const int hidTop = std::max(skip.top - boxY_, rowLo_), hidEnd = std::min(skip.top + skip.count - boxY_, rowHi_);
    if (hidTop < hidEnd) {
        int drawn = rowHi_ - rowLo_;
        for (int y = rowLo_; y < rowHi_; ++y) {
            const int at = boxY_ + y - skip.top;
            const bool off = at >= 0 && at < skip.count && skip.hidden[at];
            skip_[static_cast<size_t>(y)] = off;
            drawn -= off;
        }
        if (drawn == 0) return;
        skipping_ = true;
        if (!plain_) {
            // Hidden rows at either end only move the edges on: the walk treats the rows above
            // those drawn that way already, and none need walking below them.
            while (skip_[static_cast<size_t>(rowLo_)]) ++rowLo_;
            while (skip_[static_cast<size_t>(rowHi_ - 1)]) --rowHi_;
        }
    }
    if (!skipping_ && !plain_) std::fill(skip_.begin() + rowLo_, skip_.begin() + rowHi_, std::uint8_t{0});
    for (size_t i = 0; i < n; ++i) {
        SoftPoint a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
        if (plain_)
            Line<true>({a.x - boxX_, a.y - boxY_}, {b.x - boxX_, b.y - boxY_});
        else
            Walk({a.x - boxX_, a.y - boxY_}, {b.x - boxX_, b.y - boxY_});
    }
    if (plain_)
        FillRowsPlain(c);
    else
        FillRows(c);
}

namespace {
// Sets `count` pixels to `v`, four at a time where the machine has the registers for it.
void Solid(std::uint32_t* px, int count, std::uint32_t v) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i + 4), four);
    }
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), four);
#endif
    for (; i < count; ++i) px[i] = v;
}
}  // namespace

namespace {
#if defined(SOFT_RASTER_WIDE)
// The four-pixel blend below, eight pixels at a time on a machine with 256-bit registers (picked
// while running, so the build runs on any x86-64): the same 16-bit lanes, twice side by side, so
// the same pixels. Returns how many pixels it blended (a multiple of eight).
[[gnu::target("avx2")]] int BlendEights(std::uint32_t* px, int count, __m128i keep4, __m128i src4, __m128i set4) {
    const __m256i keep = _mm256_broadcastsi128_si256(keep4), src = _mm256_broadcastsi128_si256(src4),
                  set = _mm256_broadcastsi128_si256(set4), zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i));
        __m256i lo = _mm256_unpacklo_epi8(v, zero), hi = _mm256_unpackhi_epi8(v, zero);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, keep), src), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, keep), src), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), set));
    }
    return i;
}
const bool Wide = __builtin_cpu_supports("avx2");

// The `count` edge cells of one stretch of a row (their deltas at `row`, zeroed as they are read),
// eight at a time, carrying on the row's running `sum` and giving it back. The sum still goes cell
// by cell in order, the one chain that cannot be split; each lane then does what the one-cell loop
// of FillRowsOf does, in the same float and integer steps, so the pixels are the same, without a
// branch per cell. Lanes past `count` are neither read nor written.
[[gnu::target("avx2")]] float CoverEights(std::uint32_t* px, int count, float* row, float sum, float alpha,
                                          std::uint32_t srb, std::uint32_t sg, std::uint32_t opaque,
                                          std::uint32_t solid, bool solidInside) {
    const __m256 one = _mm256_set1_ps(1.0f), faint = _mm256_set1_ps(1.0f / 512), full = _mm256_set1_ps(0.998f),
                 a = _mm256_set1_ps(alpha), scale = _mm256_set1_ps(256.0f), half = _mm256_set1_ps(0.5f),
                 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256i srbV = _mm256_set1_epi32(static_cast<int>(srb)), sgV = _mm256_set1_epi32(static_cast<int>(sg)),
                  set = _mm256_set1_epi32(static_cast<int>(opaque)),
                  solidV = _mm256_set1_epi32(static_cast<int>(solid)), whole = _mm256_set1_epi32(256),
                  rbMask = _mm256_set1_epi32(0xff00ff), gMask = _mm256_set1_epi32(0xff00),
                  topMask = _mm256_set1_epi32(static_cast<int>(0xff000000u)),
                  lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int i = 0; i < count; i += 8) {
        const int m = std::min(8, count - i);
        const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(m), lanes);
        // The running sum, cell by cell in order, kept in registers; lanes past the stretch add
        // nothing (a sum plus zero is the sum, up to the sign of a zero, which fabs drops).
        const __m256 d = _mm256_maskload_ps(row + i, live);
        _mm256_maskstore_ps(row + i, live, _mm256_setzero_ps());
        __m128 run = _mm_set_ss(sum);
        const __m128 d0 = _mm256_castps256_ps128(d), d1 = _mm256_extractf128_ps(d, 1);
        run = _mm_add_ss(run, d0);
        __m128 s0 = run;
        run = _mm_add_ss(run, _mm_shuffle_ps(d0, d0, 1));
        s0 = _mm_insert_ps(s0, run, 0x10);
        run = _mm_add_ss(run, _mm_shuffle_ps(d0, d0, 2));
        s0 = _mm_insert_ps(s0, run, 0x20);
        run = _mm_add_ss(run, _mm_shuffle_ps(d0, d0, 3));
        s0 = _mm_insert_ps(s0, run, 0x30);
        run = _mm_add_ss(run, d1);
        __m128 s1 = run;
        run = _mm_add_ss(run, _mm_shuffle_ps(d1, d1, 1));
        s1 = _mm_insert_ps(s1, run, 0x10);
        run = _mm_add_ss(run, _mm_shuffle_ps(d1, d1, 2));
        s1 = _mm_insert_ps(s1, run, 0x20);
        run = _mm_add_ss(run, _mm_shuffle_ps(d1, d1, 3));
        s1 = _mm_insert_ps(s1, run, 0x30);
        sum = _mm_cvtss_f32(run);
        const __m256 sums = _mm256_set_m128(s1, s0);
        // std::min(1.0f, c) is c < 1 ? c : 1, as min_ps(c, 1) is (NaN included).
        const __m256 cover = _mm256_min_ps(_mm256_and_ps(sums, magnitude), one);
        __m256i k = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(cover, a), scale), half));
        k = _mm256_andnot_si256(_mm256_castps_si256(_mm256_cmp_ps(cover, faint, _CMP_LT_OQ)), k);
        const __m256i keep = _mm256_sub_epi32(whole, k);
        const __m256i v = _mm256_maskload_epi32(reinterpret_cast<const int*>(px + i), live);
        const __m256i rb = _mm256_and_si256(
            _mm256_srli_epi32(
                _mm256_add_epi32(_mm256_mullo_epi32(_mm256_and_si256(v, rbMask), keep), _mm256_mullo_epi32(srbV, k)),
                8),
            rbMask);
        const __m256i g = _mm256_and_si256(
            _mm256_srli_epi32(
                _mm256_add_epi32(_mm256_mullo_epi32(_mm256_and_si256(v, gMask), keep), _mm256_mullo_epi32(sgV, k)), 8),
            gMask);
        __m256i mixed = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(v, topMask), rb), _mm256_or_si256(g, set));
        if (solidInside)
            mixed = _mm256_blendv_epi8(mixed, solidV, _mm256_castps_si256(_mm256_cmp_ps(cover, full, _CMP_GT_OQ)));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(px + i), live, mixed);
    }
    return sum;
}
#endif

// Whether red and blue sit in bytes 0 and 2 (either way round) and green between them: then red
// and blue blend side by side in one word, and the fourth byte is left to the opaque bits.
bool Paired(const PixelImage& t) {
    return t.gShift == 8 && ((t.rShift == 16 && t.bShift == 0) || (t.rShift == 0 && t.bShift == 16));
}
}  // namespace

void SoftRaster::FillRows(SoftColour c) {
    const bool usual = Paired(*target_);
#if defined(SOFT_RASTER_WIDE)
    if (usual && Wide) return c.a == 255 ? FillRowsEights<true>(c) : FillRowsEights<false>(c);
#endif
    if (c.a == 255)
        usual ? FillRowsOf<true, true>(c) : FillRowsOf<true, false>(c);
    else
        usual ? FillRowsOf<false, true>(c) : FillRowsOf<false, false>(c);
}

// Straight alpha "over" into the picture, row by row. Only the cells of each row's spans carry
// deltas; they are summed one by one (and zeroed as they are read), and the stretch between two
// spans (the inside of the shape, or the outside between its parts) shares one coverage and is
// filled or blended at once. The sums are the same additions in the same order as a walk over
// every cell, so the pixels are the same. Opacity and pixel layout are fixed per instance, so the
// per-cell loop carries no test of either.
template <bool Opaque, bool Usual>
void SoftRaster::FillRowsOf(SoftColour c) {
    FillRowsBody<Opaque, Usual, false>(c);
}

#if defined(SOFT_RASTER_WIDE)
// The usual layouts on a machine with 256-bit registers: the whole row loop built for it (the
// same steps, so the same pixels), not only the eight-cell stretches it calls; measured a little
// faster than calling them from a loop built for any x86-64.
template <bool Opaque>
[[gnu::target("avx2")]] void SoftRaster::FillRowsEights(SoftColour c) {
    FillRowsBody<Opaque, true, true>(c);
}
#endif

template <bool Opaque, bool Usual, bool Eights>
inline void SoftRaster::FillRowsBody(SoftColour c) {
    const float alpha = c.a / 255.0f;
    const std::uint32_t solid = target_->Map(c);
    const std::uint32_t srb = (static_cast<std::uint32_t>(c.r) << target_->rShift) |
                              (static_cast<std::uint32_t>(c.b) << target_->bShift),
                        sg = static_cast<std::uint32_t>(c.g) << 8, opaque = target_->opaque;
    const int stride = boxW_ + 2;
    for (int y = rowLo_; y < rowHi_; ++y) {
        const int n = spanCount_[static_cast<size_t>(y)];
        if (n == 0) continue;
        Span* s = spans_.data() + static_cast<size_t>(y) * MaxSpans;
        // In order, overlaps joined (later spans may have grown into earlier ones).
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && s[j].lo < s[j - 1].lo; --j) std::swap(s[j], s[j - 1]);
        int m = 0;
        for (int i = 1; i < n; ++i)
            if (s[i].lo <= s[m].hi + 1)
                s[m].hi = std::max(s[m].hi, s[i].hi);
            else
                s[++m] = s[i];
        ++m;
        auto* px = target_->Row(boxY_ + y) + boxX_;
        float* row = acc_.data() + static_cast<size_t>(y - rowLo_) * stride;
        float sum = 0;
        auto run = [&](int from, int to) {
            if (from >= to) return;
            const float cover = std::min(1.0f, std::fabs(sum));
            if (cover < 1.0f / 512) return;
            if (Opaque && cover > 0.998f)
                Solid(px + from, to - from, solid);
            else
                BlendRun(px + from, to - from, static_cast<std::uint32_t>(cover * alpha * 256.0f + 0.5f), c);
        };
        int x = s[0].lo;
        for (int j = 0; j < m; ++j) {
            run(x, std::min(s[j].lo, boxW_));
            const int hi = std::min(s[j].hi, boxW_ - 1);
            int cx = s[j].lo;
#if defined(SOFT_RASTER_WIDE)
            if constexpr (Eights) {
                if (cx <= hi) {
                    sum = CoverEights(px + cx, hi - cx + 1, row + cx, sum, alpha, srb, sg, opaque, solid, Opaque);
                    cx = hi + 1;
                }
            }
#endif
            if (Usual) {
                // Without a branch per cell (edge cells mix bare, partly and fully covered ones
                // unpredictably): weight 0 leaves a pixel exactly as it was, and the solid colour
                // is picked rather than blended.
                for (; cx <= hi; ++cx) {
                    sum += row[cx];
                    row[cx] = 0.0f;
                    const float cover = std::min(1.0f, std::fabs(sum));
                    const std::uint32_t k =
                        cover < 1.0f / 512 ? 0 : static_cast<std::uint32_t>(cover * alpha * 256.0f + 0.5f);
                    const std::uint32_t keep = 256 - k;
                    const std::uint32_t v = px[cx];
                    const std::uint32_t rb = (((v & 0xff00ff) * keep + srb * k) >> 8) & 0xff00ff;
                    const std::uint32_t g = (((v & 0xff00) * keep + sg * k) >> 8) & 0xff00;
                    const std::uint32_t mixed = (v & 0xff000000) | rb | g | opaque;
                    px[cx] = Opaque && cover > 0.998f ? solid : mixed;
                }
            }
            for (; cx <= hi; ++cx) {
                sum += row[cx];
                row[cx] = 0.0f;
                const float cover = std::min(1.0f, std::fabs(sum));
                if (cover < 1.0f / 512) continue;
                if (Opaque && cover > 0.998f) {
                    px[cx] = solid;
                } else {
                    BlendRun(px + cx, 1, static_cast<std::uint32_t>(cover * alpha * 256.0f + 0.5f), c);
                }
            }
            // Cells past the box's right edge carry deltas too (never drawn, still cleared).
            for (cx = std::max(cx, s[j].lo); cx <= s[j].hi; ++cx) row[cx] = 0.0f;
            x = std::max(x, hi + 1);
        }
        run(x, boxW_);
    }
}

// The same pixels by walking every cell between a row's first and last delta: the reference.
void SoftRaster::FillRowsPlain(SoftColour c) {
    const float alpha = c.a / 255.0f;
    const std::uint32_t solid = target_->Map(c);
    const bool opaque = c.a == 255;
    const int stride = boxW_ + 2;
    for (int y = rowLo_; y < rowHi_; ++y) {
        const int first = rowFirst_[static_cast<size_t>(y)];
        if (first >= stride) continue;  // no edge crosses this row
        const int last = rowLast_[static_cast<size_t>(y)];
        auto* px = target_->Row(boxY_ + y) + boxX_;
        float* row = acc_.data() + static_cast<size_t>(y - rowLo_) * stride;
        float sum = 0;
        int x = first;
        while (x < boxW_) {
            sum += row[x];
            // Cells without a delta keep the sum, and with it the coverage: find where that ends.
            int end = x + 1;
            if (x >= last) {
                end = boxW_;
            } else {
                // Eight cells at a time while all are zero (a -0 delta just ends a run early).
                const int limit = std::min(boxW_, last + 1);
                while (end + 8 <= limit) {
                    std::uint64_t w[4];
                    std::memcpy(w, row + end, sizeof w);
                    if ((w[0] | w[1] | w[2] | w[3]) != 0) break;
                    end += 8;
                }
                while (end < limit && row[end] == 0.0f) ++end;
            }
            const float cover = std::min(1.0f, std::fabs(sum));
            if (cover >= 1.0f / 512) {
                if (opaque && cover > 0.998f)  // the inside of an opaque shape: no blending
                    std::fill(px + x, px + end, solid);
                else
                    BlendRun(px + x, end - x, static_cast<std::uint32_t>(cover * alpha * 256.0f + 0.5f), c);
            }
            x = end;
        }
        std::fill(row + first, row + std::min(last + 1, stride), 0.0f);
    }
}

void SoftRaster::BlendRun(std::uint32_t* px, int count, std::uint32_t k, SoftColour c) const {
    const PixelImage& f = *target_;
    const std::uint32_t sr = c.r, sg = c.g, sb = c.b, opaque = f.opaque;
    if (Paired(f)) {
        // The usual 8-8-8 layouts: red and blue blended side by side in one word (neither product
        // reaches the other's byte), green on its own; exactly the per-channel result.
        const std::uint32_t srb = ((sr << f.rShift) | (sb << f.bShift)) * k, sgk = (sg << 8) * k, keep = 256 - k;
        int i = 0;
#if defined(__SSE2__)
        if (!plain_) {
            // Four pixels at a time, each channel in a 16-bit lane: d * (256 - k) + s * k never
            // exceeds 255 * 256, so the lanes hold the same sums as the words below. The top byte
            // is weighed by 256 against nothing, which gives it back unchanged (then the opaque
            // bits go in, as below).
            const __m128i zero = _mm_setzero_si128();
            const short w = static_cast<short>(keep);
            const __m128i keepV = _mm_set_epi16(256, w, w, w, 256, w, w, w);
            // Lanes in memory order: the channel of byte 0 first.
            const short byte0 = static_cast<short>((f.bShift == 0 ? sb : sr) * k), byte1 = static_cast<short>(sg * k),
                        byte2 = static_cast<short>((f.bShift == 0 ? sr : sb) * k);
            const __m128i src = _mm_set_epi16(0, byte2, byte1, byte0, 0, byte2, byte1, byte0);
            const __m128i set = _mm_set1_epi32(static_cast<int>(opaque));
#if defined(SOFT_RASTER_WIDE)
            if (Wide && count >= 8) i = BlendEights(px, count, keepV, src, set);
#endif
            for (; i + 4 <= count; i += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
                __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
                lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, keepV), src), 8);
                hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, keepV), src), 8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_or_si128(_mm_packus_epi16(lo, hi), set));
            }
        }
#endif
        for (; i < count; ++i) {
            const std::uint32_t v = px[i];
            const std::uint32_t rb = (((v & 0xff00ff) * keep + srb) >> 8) & 0xff00ff;
            const std::uint32_t g = (((v & 0xff00) * keep + sgk) >> 8) & 0xff00;
            px[i] = (v & 0xff000000) | rb | g | opaque;
        }
        return;
    }
    const std::uint32_t rMask = 0xffu << f.rShift, gMask = 0xffu << f.gShift, bMask = 0xffu << f.bShift;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t v = px[i];
        std::uint32_t dr = (v & rMask) >> f.rShift, dg = (v & gMask) >> f.gShift, db = (v & bMask) >> f.bShift;
        dr = (dr * (256 - k) + sr * k) >> 8;
        dg = (dg * (256 - k) + sg * k) >> 8;
        db = (db * (256 - k) + sb * k) >> 8;
        px[i] = (v & ~(rMask | gMask | bMask)) | (dr << f.rShift) | (dg << f.gShift) | (db << f.bShift) | opaque;
    }
}
