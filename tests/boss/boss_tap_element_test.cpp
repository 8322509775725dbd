/*
 * Builds single tap elements by hand and steps them frame by frame, 60 frames to a second, so
 * positions follow from speed × time. An element falls at its speed until it is struck on its own
 * side; it then flies off along its own axis and is destroyed later. Touching the collider named
 * bottom is reported through a static event, which the fixture counts in landed.
 */
#include "boss/boss_tap_element.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/object/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "support/game_fixture.h"

namespace {
class TapElement : public GameFixture {
protected:
    static BossTapElement* Make(Vector3 at, int side) {
        // Created inactive so that the sprite and the collider are in place before the element
        // wakes; the side is given once it is active.
        GameObject* go = GameObject::Create("BossTapElement", nullptr, false);
        go->transform().SetPosition(at);
        go->AddComponent<SpriteRenderer>()->sprite = "arrow_left";
        go->AddComponent<Collider2D>();
        auto* e = go->AddComponent<BossTapElement>();
        go->SetActive(true);
        e->SetSide(side);
        return e;
    }
    static void Bottom(float y) {
        GameObject* go = GameObject::Create("bottom");
        go->transform().SetPosition({0, y, 0});
        go->AddComponent<Collider2D>()->Size = {40, 0.4f};
    }
    static bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
    void SetUp() override {
        GameFixture::SetUp();
        BossTapElement::OnCollisionBottom.Subscribe(this, [this] { ++landed; });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, so a handler left on it would keep a
        // dangling this.
        BossTapElement::OnCollisionBottom.Unsubscribe(this);
        GameFixture::TearDown();
    }
    int landed = 0;
};

TEST_F(TapElement, StaysPutUntilGivenASpeedThenFallsAtIt) {
    BossTapElement* e = Make({0, 5, 0}, -1);
    TickFrames(60);
    EXPECT_EQ(e->transform().position().y, 5);
    e->SetSpeed(3);
    TickFrames(60);
    // One second at speed 3 takes it from 5 to 2.
    EXPECT_NEAR(e->transform().position().y, 2, 1e-3);
    e->IsStop = true;
    TickFrames(30);
    EXPECT_NEAR(e->transform().position().y, 2, 1e-3);
}

TEST_F(TapElement, ItsSpriteIsFlippedExactlyForTheRightSide) {
    BossTapElement* e = Make({0, 5, 0}, 1);
    EXPECT_TRUE(e->render->flipX);
    e->SetSide(-1);
    EXPECT_FALSE(e->render->flipX);
    EXPECT_EQ(e->Side(), -1);
}

TEST_F(TapElement, AWrongSideStrikeOnlyRecoloursAndALaterRightOneSendsItOff) {
    BossTapElement* e = Make({0, 5, 0}, -1);
    Ref<BossTapElement> ref = e;
    e->SetSpeed(1);
    e->TakeDamge(1);
    EXPECT_TRUE(Same(e->render->color, BossTapElement::FAIL_COLOR));
    TickFrames(60);
    EXPECT_NEAR(e->transform().position().y, 4, 1e-3);  // still falling
    e->TakeDamge(-1);
    EXPECT_TRUE(Same(e->render->color, BossTapElement::CORRECT_COLOR));
    EXPECT_EQ(e->Speed(), 20);
    TickFrames(30);
    // Half a second at speed 20 covers 10 units, to the left for side -1.
    EXPECT_NEAR(e->transform().position().x, -10, 1e-2);  // off to its own side
    EXPECT_NEAR(e->transform().position().y, 4, 1e-3);
    // 30 + 85 = 115 frames since the strike is just short of two seconds; the next ten pass the
    // 120th.
    TickFrames(85);
    EXPECT_TRUE(ref);
    TickFrames(10);
    EXPECT_FALSE(ref);  // two seconds after the right strike
}

TEST_F(TapElement, ReachingTheBottomTurnsItRedAndIsReported) {
    Bottom(0);
    BossTapElement* e = Make({0, 3, 0}, 1);
    e->SetSpeed(6);
    TickFrames(60);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(Same(e->render->color, BossTapElement::FAIL_COLOR));
}

TEST_F(TapElement, AStruckElementFlyingOffIntoTheBottomIsStillReported) {
    Bottom(0);
    BossTapElement* e = Make({0, 0.9f, 0}, 1);
    e->SetSpeed(0.5f);
    e->TakeDamge(1);
    e->transform().SetLocalEulerAngles({0, 0, -30});  // its own axes now lead it down and sideways
    // At speed 20 tilted by 30 degrees, half a second leads 20 × 0.5 × sin 30° = 5 units down, far
    // more than the 0.9 to the bottom.
    TickFrames(30);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(Same(e->render->color, BossTapElement::FAIL_COLOR));
}
}  // namespace
