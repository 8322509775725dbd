/*
 * Checks how figures are drawn: the weapon trail on the fighter, the skin and looping pose of a
 * display figure, and the colour of a dying enemy. The trail test uses the battle's own fighter,
 * while the other two build a bare object with a skeleton and one component. Those components are
 * filled in first and then given a frame to take effect before anything is read.
 */
#include "battle/enemy_change_color.h"
#include "battle/player_decorator.h"
#include "battle/player_weapon_trail.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/render/trail_renderer.h"
#include "shop/skin_manager.h"
#include "support/battle_fixture.h"

using FighterLook = BattleFixture;

TEST_F(FighterLook, TheTrailFollowsTheWeaponBonesUntilSwitchedOff) {
    EmptyStreet();
    PlayerWeaponTrail* trail = P().playerWeaponTrail.get();
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(trail->posBone1, nullptr);
    ASSERT_NE(trail->posBone2, nullptr);
    TickFrames(2);
    EXPECT_TRUE(trail->trail->use);
    // The trail follows the blade as drawn (the fighter is drawn larger than its bones).
    EXPECT_EQ(trail->tipTransfrom->position(), P().skeAni->BoneToDrawn(*trail->posBone2));
    EXPECT_EQ(trail->baseTransfrom->position(), P().skeAni->BoneToDrawn(*trail->posBone1));
    P().Dead(1);
    TickFrames(1);
    EXPECT_FALSE(trail->trail->use);
    EXPECT_FALSE(trail->trailGo->activeSelf());  // the object named "Trail"
}

TEST_F(FighterLook, ADisplayFigureWearsTheSkinAndLoopsItsAnimation) {
    // Chosen before the figure exists, so the decorator finds it when it starts. The skin info
    // named "Red" maps to the skeleton's skin "red".
    SkinManager::Instance()->SetCurrentSkin(SkinManager::Instance()->GetSkinInfoBySkinName("Red"));
    GameObject* figure = GameObject::Create("figure");
    // Created inactive, so finding it active later shows that the decorator switched it on.
    GameObject* shadow = GameObject::Create("shadow", nullptr, false);
    auto* ske = figure->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = "Fighter";
    auto* deco = figure->AddComponent<PlayerDecorator>();
    deco->playerSkeAni = ske;
    deco->aniName = "pose";
    deco->shadow = shadow;
    TickFrames(1);
    EXPECT_EQ(ske->skeleton()->skinName(), "red");
    EXPECT_TRUE(shadow->activeSelf());
    // Stops the test here if nothing plays on track 0, as the next lines dereference the entry.
    ASSERT_NE(ske->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(ske->state()->GetCurrent(0)->name(), "pose");
    EXPECT_TRUE(ske->state()->GetCurrent(0)->loop);
}

TEST_F(FighterLook, AnEnemyDyingInColourTurnsBlackThenFades) {
    GameObject* go = GameObject::Create("enemy");
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = "Runner";
    auto* look = go->AddComponent<EnemyChangeColor>();
    TickFrames(1);
    look->DeadWithColor();
    EXPECT_EQ(ske->GetColor(), Color::black());
    TickSeconds(2.9f);
    // Still opaque at 2.9 s and gone at 4.1 s: the enemy stays black for a while, and the whole
    // fade falls between those times.
    EXPECT_FLOAT_EQ(ske->GetColor().a, 1);
    TickSeconds(1.2f);
    EXPECT_FLOAT_EQ(ske->GetColor().a, 0);
}
