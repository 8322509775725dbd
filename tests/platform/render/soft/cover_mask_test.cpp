// Leaving out the rows of a shape that later opaque shapes paint over, and drawing the picture in
// bands: a pile of overlapping outlines of every kind (convex, concave, self-crossing, thin, tiny,
// translucent, far off, clipped) must come out exactly as when every shape is filled whole, one
// after another (tolerance 0 in every channel), however the picture is cut into bands.
#include "platform/render/soft/cover_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/soft/soft_raster.h"
#include "platform/render/soft/soft_test_picture.h"

namespace {
struct Shape {
    std::vector<SoftPoint> pts;
    SoftColour colour;
};

// Mostly a crowd: the same few outlines again and again, each copy a fraction of a pixel from the
// last, so that edges of earlier shapes run right along the edges of the later ones over them; and
// among them outlines of every kind anywhere.
std::vector<Shape> Pile(std::mt19937& rng, int w, int h) {
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<Shape> shapes;
    for (int i = 0; i < 2500; ++i) {
        const bool crowd = i % 5 != 0;
        const int figure = i % 7;
        // A copy of a crowd figure draws its outline from the figure's own numbers.
        std::mt19937 outline(crowd ? static_cast<unsigned>(figure) : static_cast<unsigned>(rng()));
        const int kind = static_cast<int>(outline() % 6);
        float cx = u(outline) * w * 1.3f - w * 0.15f, cy = u(outline) * h * 1.3f - h * 0.15f;
        const float r = kind == 0 ? u(outline) * 3 : 4 + u(outline) * (crowd ? 30.0f : w * 0.3f);
        if (crowd) {
            cx = w * (0.2f + 0.09f * figure) + static_cast<float>(i / 7) * 0.11f * (figure % 2 ? 1.0f : -1.0f);
            cy = h * 0.5f + 11.0f * static_cast<float>(figure % 3) - static_cast<float>(i % 11) * 0.13f;
        }
        Shape s;
        const int n = 3 + static_cast<int>(outline() % 30);
        const float turn = outline() % 2 ? 1.0f : -1.0f;
        const float laps = kind == 2 ? 2.0f : 1.0f;  // a star drawn in two laps crosses itself
        for (int k = 0; k < n; ++k) {
            const float a = turn * laps * 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
            const float rk = kind == 1 ? r * (0.3f + u(outline)) : r;       // concave
            const float sx = kind == 3 ? 0.04f + u(outline) * 0.1f : 1.0f;  // slivers
            s.pts.push_back({cx + std::cos(a) * rk * sx, cy + std::sin(a) * rk});
        }
        if (kind == 4 && !crowd)  // far off
            s.pts = {{-4000, cy}, {float(w) + 3000, cy - 40}, {float(w) * 0.5f, cy + 9000}};
        if (kind == 5) {  // an axis-aligned box on whole or half pixels: edges right on the cells
            const float x0 = std::round(cx * 2) * 0.5f, y0 = std::round(cy * 2) * 0.5f;
            s.pts = {{x0, y0}, {x0 + r, y0}, {x0 + r, y0 + r * 0.7f}, {x0, y0 + r * 0.7f}};
        }
        const std::uint8_t alpha = rng() % 4 == 0 ? static_cast<std::uint8_t>(rng()) : 255;
        s.colour = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                    static_cast<std::uint8_t>(rng()), alpha};
        if (kind == 5 && crowd) {  // and its neighbour on a shared, slanted edge between pixels
            const SoftPoint a = s.pts[1], b = s.pts[2];
            Shape t;
            t.pts = {a, {a.x + r * 0.5f, a.y}, {b.x + r * 0.5f, b.y}, {b.x + 0.4f, b.y}};
            s.pts[2].x += 0.4f;
            t.colour = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                        static_cast<std::uint8_t>(rng()), 255};
            shapes.push_back(std::move(s));
            shapes.push_back(std::move(t));
            continue;
        }
        shapes.push_back(std::move(s));
    }
    return shapes;
}

// Draws the pile band by band, each band with its own mask and filler, shapes left out row by row.
long DrawInBands(const PixelImage& target, const std::vector<Shape>& shapes, const std::vector<int>& cuts) {
    long hiddenRows = 0;
    for (size_t b = 0; b + 1 < cuts.size(); ++b) {
        SoftRect clip = target.Clip();
        const int top = std::max(clip.y, cuts[b]), bottom = std::min(clip.y + clip.h, cuts[b + 1]);
        clip.y = top;
        clip.h = std::max(0, bottom - top);
        CoverMask mask;
        mask.Reset(clip);
        std::vector<std::uint8_t> hidden;
        std::vector<size_t> at(shapes.size());
        std::vector<int> first(shapes.size()), count(shapes.size());
        for (size_t k = shapes.size(); k-- > 0;) {
            at[k] = hidden.size();
            mask.Add(shapes[k].pts.data(), shapes[k].pts.size(), shapes[k].colour.a == 255, hidden, first[k], count[k]);
        }
        for (std::uint8_t v : hidden) hiddenRows += v;
        SoftRaster raster(&target);
        for (size_t k = 0; k < shapes.size(); ++k)
            raster.Fill(shapes[k].pts.data(), shapes[k].pts.size(), shapes[k].colour,
                        HiddenRows{hidden.data() + at[k], first[k], count[k]}, cuts[b], cuts[b + 1]);
    }
    return hiddenRows;
}

int Differing(const SoftTestPicture& a, const SoftTestPicture& b) {
    int n = 0;
    for (int y = 0; y < a.image.height; ++y)
        for (int x = 0; x < a.image.width; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}
}  // namespace

TEST(CoverMask, LeavingOutCoveredRowsInAnyBandsChangesNoPixel) {
    const int w = 257, h = 181;
    struct Case {
        const char* name;
        std::vector<int> cuts;  // band edges, top to bottom
        bool clipped;
    };
    const std::vector<Case> cases = {
        {"one band", {0, h}, false},
        {"three bands", {0, 40, 41, h}, false},
        {"many thin bands", {0, 7, 19, 20, 64, 65, 66, 120, 170, h}, false},
        {"bands under a clip rectangle", {0, 50, 90, h}, true},
    };
    for (const Case& c : cases) {
        std::mt19937 rng(11);
        SoftTestPicture whole(w, h, rng);
        SoftTestPicture banded(whole);
        if (c.clipped) {
            const SoftRect clip{13, 21, 200, 130};
            whole.image.clip = clip;
            banded.image.clip = clip;
        }
        const std::vector<Shape> shapes = Pile(rng, w, h);
        SoftRaster plain(&whole.image);
        for (const Shape& s : shapes) plain.Fill(s.pts, s.colour);
        const long hidden = DrawInBands(banded.image, shapes, c.cuts);
        EXPECT_GT(hidden, 1000) << c.name << ": the pile must bury many rows, or nothing is tested";
        EXPECT_EQ(Differing(whole, banded), 0) << c.name;
    }
}
