// The looks a character can take without moving a bone the game reads: a larger drawing, a white
// flash, a rim, and a held picture (hit-stop drawn while the animation runs on).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/animation/skeleton_animation.h"
#include "support/engine_fixture.h"

namespace {
using SkeletonDrawScale = EngineFixture;

SkeletonAnimation* MakeCharacter(const std::string& data, Vector3 at) {
    auto* go = GameObject::Create("character");
    go->transform().SetPosition(at);
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = data;
    return ske;
}

struct Bounds {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float height() const { return maxY - minY; }
};
Bounds Of(const DrawList& list) {
    Bounds b;
    for (const DrawCommand& c : list.commands())
        for (Vector2 p : c.points) {
            const float r = c.kind == DrawCommand::Kind::Circle ? c.radius : 0;
            b.minX = std::min(b.minX, p.x - r), b.maxX = std::max(b.maxX, p.x + r);
            b.minY = std::min(b.minY, p.y - r), b.maxY = std::max(b.maxY, p.y + r);
        }
    return b;
}
Bounds Drawn(SkeletonAnimation* ske) {
    DrawList list;
    ske->Draw(list);
    return Of(list);
}
}  // namespace

TEST_F(SkeletonDrawScale, ALargerDrawingGrowsFromTheFeetAndLeavesTheBonesWhereTheyAre) {
    for (const char* data : {"Fighter", "Runner", "Brute", "Thrower", "Boss01"}) {
        SCOPED_TRACE(data);
        SkeletonAnimation* ske = MakeCharacter(data, {4, -5, 0});
        ASSERT_TRUE(ske->valid());
        const Bounds plain = Drawn(ske);
        const Vector3 hip = ske->GetBoneWorldPosition("body");
        ske->drawScale = 1.8f;
        const Bounds big = Drawn(ske);
        EXPECT_NEAR(big.height() / plain.height(), 1.8f, 0.02f);
        EXPECT_NEAR(big.minY + 5, (plain.minY + 5) * 1.8f, 0.02f);  // about the feet at y = -5
        // The bones the fight reads stay; the drawn ones move out with the drawing.
        EXPECT_EQ(ske->GetBoneWorldPosition("body"), hip);
        const Vector3 drawn = ske->GetBoneDrawnPosition("body");
        EXPECT_NEAR(drawn.x - 4, (hip.x - 4) * 1.8f, 1e-4);
        EXPECT_NEAR(drawn.y + 5, (hip.y + 5) * 1.8f, 1e-4);
        Destroy(ske->gameObject());
    }
}

TEST_F(SkeletonDrawScale, AFlashWhitensEveryFillAndARimGrowsTheOutline) {
    SkeletonAnimation* ske = MakeCharacter("Thrower", {0, 0, 0});
    DrawList plain;
    ske->Draw(plain);
    ske->flash = 1;
    DrawList white;
    ske->Draw(white);
    ASSERT_EQ(white.commands().size(), plain.commands().size());
    int whitened = 0;
    for (const DrawCommand& c : white.commands())
        whitened += c.color.r > 0.99f && c.color.g > 0.99f && c.color.b > 0.99f;
    // Fills go white; outlines and highlight caps are drawn from the same white fill.
    EXPECT_GT(whitened, static_cast<int>(white.commands().size()) / 3);
    ske->flash = 0;

    ske->silhouetteColor = Color(1, 0.5f, 0, 1);
    ske->silhouetteWidth = 0.2f;
    const Bounds rim = Drawn(ske), inner = Of(plain);
    // At least the width all round; sharp corners (the hood's tip) reach out to their capped mitre.
    for (float grown : {rim.maxY - inner.maxY, inner.minX - rim.minX, rim.maxX - inner.maxX, inner.minY - rim.minY}) {
        EXPECT_GE(grown, 0.2f * 0.95f);
        EXPECT_LE(grown, 0.2f * 3);
    }
    ske->silhouetteColor.a = 0;  // an invisible rim draws nothing
    DrawList none;
    ske->Draw(none);
    EXPECT_EQ(none.commands().size(), plain.commands().size());
}

TEST_F(SkeletonDrawScale, AHeldPictureRepeatsForItsFramesWhileTheAnimationRunsOn) {
    SkeletonAnimation* ske = MakeCharacter("Runner", {0, 0, 0});
    ske->state()->SetAnimation(0, "run", true);
    TickFrames(2);
    ske->HoldDrawing(3);
    DrawList first;
    ske->Draw(first);  // drawn live and kept
    const float time = ske->state()->GetCurrent(0)->trackTime;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ske->holdingDrawing());
        TickFrames(1);
        DrawList again;
        ske->Draw(again);
        ASSERT_EQ(again.commands().size(), first.commands().size());
        for (size_t k = 0; k < again.commands().size(); ++k)
            ASSERT_EQ(again.commands()[k].points, first.commands()[k].points);
    }
    EXPECT_FALSE(ske->holdingDrawing());
    EXPECT_NEAR(ske->state()->GetCurrent(0)->trackTime, time + 3 / 60.f, 1e-4);  // the clock never held
    TickFrames(1);
    DrawList live;
    ske->Draw(live);
    ASSERT_EQ(live.commands().size(), first.commands().size());
    bool moved = false;
    for (size_t k = 0; k < live.commands().size(); ++k)
        moved = moved || live.commands()[k].points != first.commands()[k].points;
    EXPECT_TRUE(moved);
}

TEST_F(SkeletonDrawScale, ADrawAdjustLeansTheDrawingAboutTheFeetAndLeavesTheBonesWhereTheyAre) {
    SkeletonAnimation* ske = MakeCharacter("Fighter", {4, -5, 0});
    ASSERT_TRUE(ske->valid());
    ske->drawScale = 1.8f;
    const Bounds upright = Drawn(ske);
    const Vector3 hip = ske->GetBoneWorldPosition("body");
    const Vector3 drawnHip = ske->GetBoneDrawnPosition("body");
    // A step of 1 unit to the left and a shear of 0.1 per unit of height to the right.
    ske->drawAdjust = Affine2{1, 0, 0.1f, 1, -1, 0};
    const Bounds leaning = Drawn(ske);
    EXPECT_NEAR(leaning.minY, upright.minY, 1e-4f);  // no taller, no shorter
    EXPECT_NEAR(leaning.maxY, upright.maxY, 1e-4f);
    EXPECT_EQ(ske->GetBoneWorldPosition("body"), hip);
    const Vector3 moved = ske->GetBoneDrawnPosition("body");
    EXPECT_NEAR(moved.x, drawnHip.x - 1 + 0.1f * (drawnHip.y + 5), 1e-4f);  // about the feet at y = -5
    EXPECT_NEAR(moved.y, drawnHip.y, 1e-4f);
    ske->drawAdjust = Affine2{};
    const Bounds back = Drawn(ske);
    EXPECT_EQ(back.minX, upright.minX);  // identity is exactly no change
    EXPECT_EQ(back.maxX, upright.maxX);
}
