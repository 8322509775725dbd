// The enemy kinds are told apart by their shapes: each kind's silhouette (every shape of its
// drawing filled in one colour) differs from the others'. The player's options (calmer pictures,
// text size) change colours and the camera, never these outlines, so no option leaves a kind
// recognisable only by its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/art/art_library.h"

namespace {
constexpr int Grid = 64;  // samples a side over the box the drawings share, centred on their origin

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    };
    if (std::fabs(side(a, b, c)) < 1e-9f) return false;  // a sliver with no area covers nothing
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Which samples of the box the drawing covers, colours ignored.
std::vector<bool> Silhouette(const std::string& name) {
    std::vector<bool> mask(Grid * Grid, false);
    const ArtDrawing* d = ArtLibrary::Find(name);
    if (!d) return mask;
    for (int y = 0; y < Grid; ++y)
        for (int x = 0; x < Grid; ++x) {
            const Vector2 p{(x + 0.5f) / Grid - 0.5f, (y + 0.5f) / Grid - 0.5f};
            for (const ArtShape& s : d->shapes) {
                for (size_t i = 0; i + 2 < s.triangles.size() && !mask[y * Grid + x]; i += 3)
                    mask[y * Grid + x] =
                        InTriangle(p, s.points[size_t(s.triangles[i])], s.points[size_t(s.triangles[i + 1])],
                                   s.points[size_t(s.triangles[i + 2])]);
                if (mask[y * Grid + x]) break;
            }
        }
    return mask;
}

float ShareDiffering(const std::vector<bool>& a, const std::vector<bool>& b) {
    int differ = 0, covered = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differ += a[i] != b[i];
        covered += a[i] || b[i];
    }
    return covered ? static_cast<float>(differ) / static_cast<float>(covered) : 0;
}
}  // namespace

TEST(EnemySilhouettes, EachKindsOutlineDiffersFromEveryOtherKinds) {
    const std::vector<std::string> kinds = {"enemy_0", "enemy_1", "enemy_2"};
    std::vector<std::vector<bool>> masks;
    for (const std::string& k : kinds) {
        ASSERT_NE(ArtLibrary::Find(k), nullptr) << k;
        masks.push_back(Silhouette(k));
    }
    for (size_t i = 0; i < kinds.size(); ++i)
        for (size_t j = i + 1; j < kinds.size(); ++j)
            // A fifth of the outline's area at least: far more than a line or a colour.
            EXPECT_GT(ShareDiffering(masks[i], masks[j]), 0.2f) << kinds[i] << " and " << kinds[j];
}
