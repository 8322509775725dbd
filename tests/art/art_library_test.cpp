/*
 * Checks the ready-made drawings and the geometry helpers behind them. The library tests look
 * drawings up by name, then walk the whole catalogue and compare every shape's stored triangles
 * with its outline. The geometry tests feed Triangulate, ClipToBox and Offset small figures whose
 * areas can be worked out by hand. Area is the common yardstick, so the checks do not depend on
 * which triangles or vertex order a helper chooses.
 */
#include "platform/render/art/art_library.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Takes the absolute area of every index triple, so overlapping triangles add up instead of
// cancelling and push the sum above the outline's area, while gaps leave it below.
float TriangleArea(const std::vector<Vector2>& p, const std::vector<int>& t) {
    float sum = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 a = p[size_t(t[i])], b = p[size_t(t[i + 1])], c = p[size_t(t[i + 2])];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return sum;
}
}  // namespace

TEST(ArtLibrary, HasTheDrawingsTheGameAsksFor) {
    const char* names[] = {
        "fighter",          "enemy_0",      "enemy_1",      "enemy_2",      "boss_0",      "boss_1",
        "weapon_0",         "weapon_Knife", "weapon_Spear", "weapon_Blade", "weapon_Axe",  "weapon_Katana",
        "held_0",           "held_Katana",  "coin",         "arrow_left",   "arrow_right", "arrow_up",
        "arrow_down",       "marker",       "shadow",       "panel",        "button",      "button_pressed",
        "icon_sound",       "icon_music",   "icon_pause",   "icon_home",    "icon_shop",   "icon_star",
        "icon_heart",       "icon_lock",    "icon_gift",    "icon_video",   "icon_share",  "icon_rate",
        "icon_leaderboard", "icon_trophy",  "digit_0",      "digit_9",      "street_day",  "street_night",
        "weather_rain",     "weather_snow", "weather_fog"};
    for (const char* n : names) EXPECT_NE(ArtLibrary::Find(n), nullptr) << n;
    EXPECT_EQ(ArtLibrary::Find("no_such_drawing"), nullptr);
}

// Every shape lies in the unit box and its ready-made triangles cover exactly its outline.
TEST(ArtLibrary, EveryShapeFitsTheUnitBoxAndIsFullyTriangulated) {
    for (const std::string& name : ArtLibrary::Names()) {
        const ArtDrawing* d = ArtLibrary::Find(name);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->shapes.empty()) << name;
        auto [lo, hi] = d->Bounds();
        EXPECT_GE(lo.x, -0.5f) << name;
        EXPECT_GE(lo.y, -0.5f) << name;
        EXPECT_LE(hi.x, 0.5f) << name;
        EXPECT_LE(hi.y, 0.5f) << name;
        for (size_t i = 0; i < d->shapes.size(); ++i) {
            const ArtShape& s = d->shapes[i];
            // SignedArea2 gives twice the area with a sign that depends on the winding, hence the
            // absolute value and the half.
            float outline = std::fabs(ArtGeometry::SignedArea2(s.points)) * 0.5f;
            EXPECT_NEAR(TriangleArea(s.points, s.triangles), outline, outline * 0.01f + 1e-6f)
                << name << " shape " << i;
        }
    }
}

TEST(ArtGeometry, ConcaveOutlinesTriangulateInEitherWinding) {
    // Six corners need four triangles, so twelve indices; the area is a 2 by 1 foot plus a 1 by 1
    // upright.
    std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L of area 3
    for (int pass = 0; pass < 2; ++pass) {
        auto t = ArtGeometry::Triangulate(l);
        EXPECT_EQ(t.size(), 12u);
        EXPECT_NEAR(TriangleArea(l, t), 3.0f, 1e-5f);
        // Flips the winding for the second pass.
        std::reverse(l.begin(), l.end());
    }
}

TEST(ArtGeometry, ClippingKeepsThePartInsideTheBox) {
    std::vector<Vector2> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // Leaves a strip 0.3 wide and 1 high.
    auto left = ArtGeometry::ClipToBox(square, {-0.5f, -0.5f}, {-0.2f, 0.5f});
    EXPECT_NEAR(std::fabs(ArtGeometry::SignedArea2(left)) * 0.5f, 0.3f, 1e-5f);
    EXPECT_TRUE(ArtGeometry::ClipToBox(square, {0.6f, 0.6f}, {0.9f, 0.9f}).empty());
}

TEST(ArtGeometry, OffsetPushesEveryEdgeOutwards) {
    std::vector<Vector2> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
    // A unit square pushed out by 0.1 on all sides measures 1.2 by 1.2, or 1.44; pushed inwards it
    // would be 0.64.
    auto grown = ArtGeometry::Offset(square, 0.1f);
    EXPECT_NEAR(std::fabs(ArtGeometry::SignedArea2(grown)) * 0.5f, 1.44f, 1e-4f);
}
