// The first-encounter freeze shows one hint: a hand tapping a spot in the half to tap, under "TAP",
// drawn above every effect; nothing of the enemy's own tutorial holders competes with it. A tap on
// the other half answers there with "OTHER SIDE".
#include "battle/fx/tap_hint.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/render/renderer.h"
#include "support/battle_fixture.h"

namespace {
using OneTapHint = BattleFixture;

struct Seen {
    int tap = 0, hands = 0, otherSide = 0, competing = 0;
    float handX = 0, otherSideX = 0;
    int handLayer = 0, tapLayer = 0, maxPictureLayer = -100;
};
Seen Look() {
    DrawList frame;
    Renderer::CollectFrame(frame);
    Seen s;
    for (const DrawCommand& c : frame.commands()) {
        if (c.space != DrawSpace::World) continue;
        if (c.kind == DrawCommand::Kind::Text && c.text == "TAP") ++s.tap, s.tapLayer = c.layer;
        if (c.kind == DrawCommand::Kind::Text && c.text == "OTHER SIDE") ++s.otherSide, s.otherSideX = c.points[0].x;
        if (c.kind == DrawCommand::Kind::Sprite && c.text == "tap_hand")
            ++s.hands, s.handX = c.xf().tx, s.handLayer = c.layer;
        if (c.kind == DrawCommand::Kind::Sprite &&
            (c.text == "panel_dark" || c.text == "arrow_down" || c.text == "marker_ring" || c.text == "arrow_right" ||
             c.text == "arrow_left"))
            ++s.competing;
        if (c.kind != DrawCommand::Kind::Text && c.text != "tap_hand")
            s.maxPictureLayer = std::max(s.maxPictureLayer, c.layer);
    }
    return s;
}
}  // namespace

TEST_F(OneTapHint, TheFreezeShowsOneHandTappingTheRightHalfUnderTapAndTheOtherHalfAnswers) {
    EmptyStreet();  // tutorials still to come
    Place('0', 1, 3);
    for (int i = 0; i < 60 && events.Of("tutorial").empty(); ++i) TickFrames(1);
    ASSERT_FALSE(events.Of("tutorial").empty());
    TickFrames(2);
    const float mid = Camera::main()->transform().position().x;
    Seen s = Look();
    EXPECT_EQ(s.hands, 1);
    EXPECT_EQ(s.tap, 2);  // the letters and their shadow
    EXPECT_EQ(s.competing, 0);
    EXPECT_GT(s.handX, mid);                    // in the half to tap
    EXPECT_GT(s.handLayer, s.maxPictureLayer);  // above every effect and shower
    EXPECT_GT(s.tapLayer, s.maxPictureLayer);
    EXPECT_EQ(s.otherSide, 0);

    Tap(-1);
    s = Look();
    EXPECT_EQ(s.otherSide, 2);
    EXPECT_LT(s.otherSideX, mid);
    EXPECT_EQ(s.hands, 1);
}
