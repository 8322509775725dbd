// Outlines filled band by band, each band walking its edges on from their tops to its own first row:
// the same pixels as filling each outline whole (tolerance 0), on the fast path and the plain one,
// for bands of one row, empty bands, edges and corners lying exactly on a band's first row,
// outlines crossing every band, and bands taller than one strip of a wide outline's deltas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/soft/soft_raster.h"
#include "platform/render/soft/soft_test_picture.h"

namespace {
struct BandShape {
    std::vector<SoftPoint> pts;
    SoftColour colour;
};

// Outlines of every kind, and some drawn on the band edges themselves.
std::vector<BandShape> BandShapes(std::mt19937& rng, int w, int h, const std::vector<int>& tops) {
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<BandShape> shapes;
    auto colour = [&] {
        const std::uint8_t alpha = rng() % 3 == 0 ? static_cast<std::uint8_t>(rng()) : 255;
        return SoftColour{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                          static_cast<std::uint8_t>(rng()), alpha};
    };
    auto top = [&] { return static_cast<float>(tops[rng() % tops.size()]); };
    for (int i = 0; i < 400; ++i) {
        BandShape s;
        s.colour = colour();
        const float cx = u(rng) * w * 1.2f - w * 0.1f, cy = u(rng) * h * 1.2f - h * 0.1f;
        switch (i % 6) {
            case 0: {  // a star, concave, of either winding
                const int n = 3 + static_cast<int>(rng() % 20);
                const float r = 2 + u(rng) * h * 0.5f, turn = rng() % 2 ? 1.0f : -1.0f;
                for (int k = 0; k < n; ++k) {
                    const float a = turn * 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
                    const float rk = r * (0.3f + u(rng));
                    s.pts.push_back({cx + std::cos(a) * rk, cy + std::sin(a) * rk});
                }
                break;
            }
            case 1: {  // corners exactly on band tops, and an edge along one
                const float y0 = top(), y1 = top();
                s.pts = {
                    {cx, y0}, {cx + 3 + u(rng) * 40, y0}, {cx + u(rng) * 60 - 30, y1}, {cx - 10, (y0 + y1) * 0.5f}};
                break;
            }
            case 2:  // a sliver from above the picture to below it, through every band
                s.pts = {{cx, -30}, {cx + 0.7f, -30}, {cx + u(rng) * 200 - 100, float(h) + 30}};
                break;
            case 3: {  // a long slanted edge starting exactly on a band top
                const float y0 = top();
                s.pts = {{cx, y0}, {cx + w * 0.8f, y0 + h * u(rng)}, {cx - 5, y0 + 1}};
                break;
            }
            case 4:  // wider than the picture, far off to both sides
                s.pts = {{-3000, cy}, {float(w) + 2000, cy - h * 0.3f}, {float(w) * 0.5f, cy + h * 0.7f}};
                break;
            default: {  // tiny
                const float r = u(rng) * 1.5f;
                s.pts = {{cx, cy - r}, {cx + r, cy + r}, {cx - r, cy + r * 0.5f}};
                break;
            }
        }
        shapes.push_back(std::move(s));
    }
    return shapes;
}

int DifferingPixelsOf(const SoftTestPicture& a, const SoftTestPicture& b) {
    int n = 0;
    for (int y = 0; y < a.image.height; ++y)
        for (int x = 0; x < a.image.width; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}
}  // namespace

TEST(BandEdges, OutlinesFilledBandByBandEqualFillingEachWhole) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<int> tops;  // first rows of the bands, top to bottom
    };
    std::vector<int> thin;  // one-row bands over a stretch, as a crowd's rows get
    for (int y = 0; y < 60; y += 7) thin.push_back(y);
    for (int y = 60; y < 90; ++y) thin.push_back(y);
    thin.push_back(120);
    const std::vector<Case> cases = {
        {"one band", 211, 150, {0}},
        {"twelve bands", 211, 150, {0, 9, 20, 33, 50, 51, 70, 88, 100, 117, 130, 149}},
        {"one-row bands", 211, 150, thin},
        {"empty bands among them", 211, 150, {0, 30, 30, 30, 64, 65, 65, 140, 150}},
        {"tall bands of a wide picture, a strip at a time", 1500, 240, {0, 10, 230}},
    };
    for (const Case& c : cases) {
        std::mt19937 rng(23);
        SoftTestPicture whole(c.w, c.h, rng);
        SoftTestPicture banded(whole), reference(whole), plainBanded(whole);
        const std::vector<BandShape> shapes = BandShapes(rng, c.w, c.h, c.tops);
        SoftRaster one(&whole.image), bands(&banded.image), plain(&reference.image), plainBands(&plainBanded.image);
        plain.SetPlain(true);
        plainBands.SetPlain(true);
        for (const BandShape& s : shapes) {
            one.Fill(s.pts, s.colour);
            plain.Fill(s.pts, s.colour);
            for (size_t b = 0; b < c.tops.size(); ++b) {
                const int bottom = b + 1 < c.tops.size() ? c.tops[b + 1] : c.h;
                bands.Fill(s.pts.data(), s.pts.size(), s.colour, {}, c.tops[b], bottom);
                plainBands.Fill(s.pts.data(), s.pts.size(), s.colour, {}, c.tops[b], bottom);
            }
        }
        EXPECT_EQ(DifferingPixelsOf(whole, reference), 0) << c.name;
        EXPECT_EQ(DifferingPixelsOf(banded, whole), 0) << c.name;
        EXPECT_EQ(DifferingPixelsOf(plainBanded, whole), 0) << c.name;
    }
}
