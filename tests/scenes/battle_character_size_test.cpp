// On a phone the fight has to be readable: the fighter and the enemies of the real "GamePlay"
// scene are measured as drawn (their drawings' bounds through the battle camera) against the
// screen's height, at the three screen shapes players have.
#include <gtest/gtest.h>

#include <string>

#include "battle/enemy_base.h"
#include "battle/player.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/camera/camera.h"
#include "platform/object/world.h"
#include "support/drawn_bounds.h"
#include "support/game_fixture.h"

namespace {
struct ScreenShape {
    int w, h;
};
class BattleCharacterSize : public GameFixture, public ::testing::WithParamInterface<ScreenShape> {};

// The drawn height on the screen, as a share of the screen's height.
float ScreenShare(SkeletonAnimation& ske) {
    const DrawnBounds b(ske);
    Camera* cam = Camera::main();
    if (!cam || b.hi.y < b.lo.y) return 0;
    return (b.hi.y - b.lo.y) / (2 * cam->orthographicSize);
}
}  // namespace

TEST_P(BattleCharacterSize, TheFighterAndTheEnemiesAreDrawnLargeEnoughToReadOnAPhone) {
    Screen::SetSize(GetParam().w, GetParam().h);
    SceneManager::LoadScene("GamePlay");
    TickFrames(3);
    ASSERT_TRUE(Player::Instance);
    ASSERT_TRUE(Player::Instance->skeAni);
    // Standing guard, not a stretched pose: at least 14 % of the screen (it was some 7 %).
    EXPECT_GE(ScreenShare(*Player::Instance->skeAni), 0.14f);
    EXPECT_LE(ScreenShare(*Player::Instance->skeAni), 0.22f);  // large, yet the street still holds a fight

    for (const char* kind : {"Enemies/EnemyD1", "Enemies/EnemyD2", "Enemies/EnemyD3"}) {
        SCOPED_TRACE(kind);
        const Template* t = Resources::LoadTemplate(kind);
        ASSERT_NE(t, nullptr);
        GameObject* enemy = Instantiate(*t);
        enemy->transform().SetPosition({8, -5.15f, 0});
        auto* e = enemy->GetComponent<EnemyBase>();
        ASSERT_TRUE(e && e->skeAni);
        EXPECT_GE(ScreenShare(*e->skeAni), 0.13f);
        Destroy(enemy);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleCharacterSize,
                         ::testing::Values(ScreenShape{1920, 1080}, ScreenShape{2400, 1080}, ScreenShape{1600, 1200}));
