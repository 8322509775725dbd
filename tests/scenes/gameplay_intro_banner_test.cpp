// The intro banner is seen while it sweeps and not after: on a screen wider than 16:9 the ends of
// its bands would otherwise stay in sight for the whole fight.
#include <gtest/gtest.h>

#include "platform/animation/skeleton_graphic.h"
#include "platform/object/game_object.h"
#include "support/battle_fixture.h"

using IntroBanner = BattleFixture;

TEST_F(IntroBanner, IsDrawnWhileItSweepsAndHiddenOnceItIsOver) {
    Screen::SetSize(2400, 1080);
    LoadBattle();
    GameObject* go = GameObject::Find("skeGraphicReady");
    ASSERT_NE(go, nullptr);
    auto* banner = go->GetComponent<SkeletonGraphic>();
    ASSERT_NE(banner, nullptr);
    TickFrames(30);  // the sweep is on
    EXPECT_EQ(banner->GetColor().a, 1);
    for (int i = 0; i < 200 && !(GameManager::Instance && GameManager::Instance->IsGameStarted); ++i) TickFrames(1);
    ASSERT_TRUE(GameManager::Instance->IsGameStarted);
    TickFrames(2);
    EXPECT_EQ(banner->GetColor().a, 0);  // a transparent figure draws nothing
    DrawList after;
    banner->Draw(after);
    EXPECT_TRUE(after.commands().empty());
}
