// The rasteriser against the one it replaced (kept here as the reference, as it was): the same
// shapes on the same background give the same pixels, exactly (tolerance 0), for convex, concave,
// thin, tiny, translucent, clipped and far-off outlines of either winding.
#include "platform/render/soft/soft_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/soft/soft_test_picture.h"

namespace {

// The filler before runs and touched spans: every cell of the box walked, pixel by pixel.
class ReferenceRaster {
public:
    explicit ReferenceRaster(const PixelImage* target) : target_(target) {}

    // Adds one edge to acc_ as signed deltas: in each row it crosses, the amounts written add up
    // to the height it covers there, negative if it ran upwards. Fill's running sum from left to
    // right then turns them into coverage, so everything right of an edge carries its full height.
    void Line(SoftPoint p0, SoftPoint p1) {
        // A level edge covers no height, and the slope below would divide by zero.
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        // Moves the start down to row 0 along the slope: from y = -2 with dxdy = 0.5, x grows by
        // 1.
        if (p0.y < 0) x -= p0.y * dxdy;
        // Clamped as floats first: far-away points must not overflow the conversion to int.
        const int yStart = static_cast<int>(std::clamp(p0.y, 0.0f, static_cast<float>(boxH_)));
        const int yEnd = static_cast<int>(std::clamp(std::ceil(p1.y), 0.0f, static_cast<float>(boxH_)));
        const int stride = boxW_ + 2;
        for (int y = yStart; y < yEnd; ++y) {
            float* row = acc_.data() + static_cast<size_t>(y) * stride;
            // The part of this row the edge spans. From y 1.25 to 3.5 that is 0.75 in row 1, 1 in
            // row 2 and 0.5 in row 3.
            const float dy = std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
            const float xNext = x + dxdy * dy;
            const float d = dy * dir;
            float x0 = std::min(x, xNext), x1 = std::max(x, xNext);
            // An edge left of the box leaves its whole delta in column 0, so the row is still
            // covered from there; one to the right lands in column boxW_ or beyond, which Fill
            // never sums.
            x0 = std::clamp(x0, 0.0f, static_cast<float>(boxW_));
            x1 = std::clamp(x1, 0.0f, static_cast<float>(boxW_));
            const float x0Floor = std::floor(x0);
            const int x0i = static_cast<int>(x0Floor);
            const float x1Ceil = std::ceil(x1);
            const int x1i = static_cast<int>(x1Ceil);
            if (x1i <= x0i + 1) {
                // The edge stays within one column, so its mean x splits the delta. From 2.25 to
                // 2.75 with d = 1, xmf is 0.5 and columns 2 and 3 get 0.5 each.
                const float xmf = 0.5f * (x0 + x1) - x0Floor;
                row[x0i] += d - d * xmf;
                row[x0i + 1] += d * xmf;
            } else {
                // The edge crosses several columns, and each gets the growth in covered area since
                // the one before. From x 0.5 to 2.5 with d = 1, s is 0.5, a0 and am are 0.0625,
                // and columns 0 to 3 get 0.0625, 0.4375, 0.4375 and 0.0625, which add up to 1.
                const float s = 1.0f / (x1 - x0);
                const float x0f = x0 - x0Floor;
                const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
                const float x1f = x1 - x1Ceil + 1;
                const float am = 0.5f * s * x1f * x1f;
                row[x0i] += d * a0;
                if (x1i == x0i + 2) {
                    row[x0i + 1] += d * (1 - a0 - am);
                } else {
                    const float a1 = s * (1.5f - x0f);
                    row[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                    const float a2 = a1 + (x1i - x0i - 3) * s;
                    row[x1i - 1] += d * (1 - a2 - am);
                }
                row[x1i] += d * am;
            }
            x = xNext;
        }
    }

    // Clamps the outline's bounds to the clip, gathers the deltas of all edges, then sums each row
    // and blends. The deltas must be complete before any pixel is written, since a cell's coverage
    // depends on every edge to its left.
    void Fill(const std::vector<SoftPoint>& pts, SoftColour c) {
        if (pts.size() < 3 || c.a == 0 || !target_) return;
        float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
        for (const SoftPoint& p : pts) {
            // One point that is not finite drops the whole outline before anything is painted.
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
        // Two spare cells per row: an edge clamped to x = boxW_ writes columns boxW_ and boxW_ +
        // 1, which would otherwise spill into the next row.
        acc_.assign(static_cast<size_t>(boxW_ + 2) * static_cast<size_t>(boxH_), 0.0f);
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            SoftPoint a = pts[i], b = pts[(i + 1) % n];
            // The modulo joins the last point to the first; without a closed outline the row sums
            // would not return to zero past its right side.
            Line({a.x - boxX_, a.y - boxY_}, {b.x - boxX_, b.y - boxY_});
        }
        // Straight alpha "over" into the surface, channel by channel.
        const PixelImage& f = *target_;
        const std::uint32_t rMask = 0xffu << f.rShift, gMask = 0xffu << f.gShift, bMask = 0xffu << f.bShift;
        const std::uint32_t sr = c.r, sg = c.g, sb = c.b;
        const float alpha = c.a / 255.0f;
        const int stride = boxW_ + 2;
        const std::uint32_t solid = f.Map(c);
        const bool opaque = c.a == 255;
        for (int y = 0; y < boxH_; ++y) {
            std::uint32_t* px = f.Row(boxY_ + y) + boxX_;
            const float* row = acc_.data() + static_cast<size_t>(y) * stride;
            float sum = 0;
            for (int x = 0; x < boxW_; ++x) {
                sum += row[x];
                // The absolute value makes both windings paint alike, and the cap keeps areas
                // wound twice, where the sum reaches 2, at full coverage.
                float cover = std::min(1.0f, std::fabs(sum));
                // At full alpha this is exactly where k below would round to 0.
                if (cover < 1.0f / 512) continue;
                if (opaque && cover > 0.998f) {  // the inside of an opaque shape: no blending
                    px[x] = solid;
                    continue;
                }
                // A weight from 0 to 256, so that the shift by 8 divides exactly at both ends.
                // Half coverage at full alpha gives 128, and 200 over 100 becomes (100 * 128 + 200
                // * 128) >> 8 = 150.
                const std::uint32_t k = static_cast<std::uint32_t>(cover * alpha * 256.0f + 0.5f);
                const std::uint32_t v = px[x];
                std::uint32_t dr = (v & rMask) >> f.rShift, dg = (v & gMask) >> f.gShift, db = (v & bMask) >> f.bShift;
                dr = (dr * (256 - k) + sr * k) >> 8;
                dg = (dg * (256 - k) + sg * k) >> 8;
                db = (db * (256 - k) + sb * k) >> 8;
                // Bits outside the three colour channels stay as they were in the picture.
                px[x] = (v & ~(rMask | gMask | bMask)) | (dr << f.rShift) | (dg << f.gShift) | (db << f.bShift);
            }
        }
    }

private:
    const PixelImage* target_;
    // Signed coverage deltas, boxH_ rows of boxW_ + 2 cells, cleared by each Fill.
    std::vector<float> acc_;
    // The outline's box within the clip, in picture pixels; Line takes points relative to its
    // corner and relies on Fill having set it.
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
};

std::vector<SoftPoint> RandomOutline(std::mt19937& rng, int w, int h) {
    std::uniform_real_distribution<float> u(0, 1);
    const int kind = static_cast<int>(rng() % 5);
    std::vector<SoftPoint> pts;
    // Centres fall up to a fifth of the picture's size outside it, so many outlines are cut by its
    // edges.
    const float cx = u(rng) * w * 1.4f - w * 0.2f, cy = u(rng) * h * 1.4f - h * 0.2f;
    const float r = kind == 0 ? u(rng) * 2 : u(rng) * w * 0.6f;  // some smaller than a pixel
    const int n = 3 + static_cast<int>(rng() % 14);
    const float turn = rng() % 2 ? 1.0f : -1.0f;  // either winding
    for (int i = 0; i < n; ++i) {
        const float a = turn * 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float ri = kind == 1 ? r * (0.3f + u(rng)) : r;  // concave star-like outlines
        const float sx = kind == 2 ? 0.05f : 1.0f;             // slivers
        pts.push_back({cx + std::cos(a) * ri * sx, cy + std::sin(a) * ri});
    }
    if (kind == 3) pts = {{-5000, -40}, {float(w) + 9000, float(h) * 0.5f}, {-100, float(h) + 7000}};  // far off
    if (kind == 4) pts = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};                 // full screen
    return pts;
}

}  // namespace

// Shapes pile up on both pictures without a reset, so each blend also depends on what the earlier
// ones left.
TEST(SoftRaster, PaintsExactlyWhatTheReferenceFillerPaints) {
    std::mt19937 rng(7);
    const int w = 203, h = 117;
    SoftTestPicture mine(w, h, rng);
    // Copied rather than made anew, as drawing from rng again would give another background.
    SoftTestPicture ref(mine);
    SoftRaster raster(&mine.image);
    ReferenceRaster reference(&ref.image);
    for (int shape = 0; shape < 3000; ++shape) {
        const auto pts = RandomOutline(rng, w, h);
        const std::uint8_t alpha = rng() % 3 == 0 ? 255 : static_cast<std::uint8_t>(rng());
        // Braces evaluate their members from left to right, so the rng draws come in a fixed
        // order.
        const SoftColour c{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                           static_cast<std::uint8_t>(rng()), alpha};
        // Shapes 250 to 400 of every 500 are drawn clipped: the rectangle is set before the first
        // of them and lifted after the last, on both pictures alike.
        if (shape % 500 == 250) {  // a clip rectangle part of the time
            const SoftRect clip{17, 9, 120, 80};
            mine.image.clip = clip;
            ref.image.clip = clip;
        }
        raster.Fill(pts, c);
        reference.Fill(pts, c);
        if (shape % 500 == 400) {
            mine.image.clip = PixelImage{}.clip;
            ref.image.clip = PixelImage{}.clip;
        }
    }
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differing += mine.At(x, y) != ref.At(x, y);
    EXPECT_EQ(differing, 0);
}

// A wide picture: the larger shapes' deltas do not fit the filler's scratch at once and are drawn a
// strip of rows at a time, which must leave no seam between strips, on either path.
TEST(SoftRaster, WideShapesDrawnAStripAtATimeComeOutAsIfFilledWhole) {
    for (const bool plain : {false, true}) {
        // Seeded anew for each path, so both get the same background and the same shapes.
        std::mt19937 rng(11);
        const int w = 1400, h = 360;
        SoftTestPicture mine(w, h, rng);
        SoftTestPicture ref(mine);
        SoftRaster raster(&mine.image);
        raster.SetPlain(plain);
        ReferenceRaster reference(&ref.image);
        for (int shape = 0; shape < 300; ++shape) {
            const auto pts = RandomOutline(rng, w, h);
            const std::uint8_t alpha = rng() % 3 == 0 ? 255 : static_cast<std::uint8_t>(rng());
            const SoftColour c{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                               static_cast<std::uint8_t>(rng()), alpha};
            raster.Fill(pts, c);
            reference.Fill(pts, c);
        }
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differing += mine.At(x, y) != ref.At(x, y);
        EXPECT_EQ(differing, 0) << (plain ? "plain" : "fast");
    }
}
