// Two bodies a strike apart must read as two: at contact the real fighter and each real enemy kind
// are drawn leaning in (feet a step back, the body reaching forward), which leaves their drawn
// outlines overlapping much less than the same poses drawn upright, while every bone the fight reads
// stays where it was. A struck figure recoils away from the blow in real time and settles.
#include "battle/fx/figure_stance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/enemy_base.h"
#include "battle/player.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/object/world.h"
#include "support/battle_fixture.h"
#include "support/drawn_bounds.h"
#include "support/game_fixture.h"

namespace {
struct Contact {
    const char* kind;  // enemy template
    float distance;    // world units between the two figures
};
class LeanAtContact : public GameFixture, public ::testing::WithParamInterface<Contact> {};

// The drawing's extent along x (min, max), world units.
std::pair<float, float> DrawnSpan(SkeletonAnimation& ske) {
    const DrawnBounds b(ske);
    return {b.lo.x, b.hi.x};
}

float Overlap(SkeletonAnimation& a, SkeletonAnimation& b) {
    const auto [alo, ahi] = DrawnSpan(a);
    const auto [blo, bhi] = DrawnSpan(b);
    return std::max(0.0f, std::min(ahi, bhi) - std::max(alo, blo));
}
}  // namespace

TEST_P(LeanAtContact, TheBodiesOverlapFarLessThanUprightAndTheFightsBonesStayPut) {
    SceneManager::LoadScene("GamePlay");
    TickFrames(3);
    ASSERT_TRUE(Player::Instance && Player::Instance->skeAni);
    Player& player = *Player::Instance;
    SkeletonAnimation& fighter = *player.skeAni;
    const Template* t = Resources::LoadTemplate(GetParam().kind);
    ASSERT_NE(t, nullptr);
    GameObject* go = Instantiate(*t);
    const Vector3 at = player.transform().position() + Vector3{GetParam().distance, 0, 0};
    go->transform().SetPosition(at);
    auto* enemy = go->GetComponent<EnemyBase>();
    ASSERT_TRUE(enemy && enemy->skeAni);
    SkeletonAnimation& foe = *enemy->skeAni;
    TickFrames(2);  // standing where it was put (no speed), facing the fighter

    // Upright: the same poses with the stances switched off.
    auto* fighterStance = player.GetComponent<FigureStance>();
    auto* foeStance = go->GetComponent<FigureStance>();
    ASSERT_TRUE(fighterStance && foeStance);
    EXPECT_GT(fighterStance->lean(), 0.9f);
    EXPECT_EQ(fighterStance->leanSide(), 1);
    EXPECT_EQ(foeStance->leanSide(), -1);
    const float leaning = Overlap(fighter, foe);
    const Vector3 hipLeaning = player.Position();
    const Vector3 foeHipLeaning = foe.GetBoneWorldPosition("body");
    const Affine2 lean = fighter.drawAdjust;
    fighter.drawAdjust = Affine2{};
    foe.drawAdjust = Affine2{};
    const float upright = Overlap(fighter, foe);

    ASSERT_GT(upright, 0.5f);                                      // drawn 1.8x, the bodies would sit on one another
    EXPECT_LT(leaning, upright * 0.65f) << "upright " << upright;  // leaning in, they read as two
    EXPECT_EQ(player.Position(), hipLeaning);                      // the fight's distances are untouched
    EXPECT_EQ(foe.GetBoneWorldPosition("body"), foeHipLeaning);
    EXPECT_EQ(player.transform().position().x + GetParam().distance, go->transform().position().x);
    // The upper body reaches toward the enemy: a point high on the figure moves forward relative to
    // the feet.
    const Vector2 feet = lean.Apply({0, 0}), head = lean.Apply({0, 6});
    EXPECT_GT(head.x - feet.x, 0.2f);
    EXPECT_LT(feet.x, 0);  // and the feet step back
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeanAtContact,
                         ::testing::Values(Contact{"Enemies/EnemyD1", 1.4f}, Contact{"Enemies/EnemyD2", 1.4f},
                                           Contact{"Enemies/EnemyD3", 1.4f}, Contact{"Enemies/EnemyD1", 1.8f},
                                           Contact{"Enemies/EnemyD3", 1.26f}));

namespace {
using Stances = BattleFixture;
}  // namespace

TEST_F(Stances, FarFromEveryEnemyAFigureStandsUprightAndAFigurePassingOverDoesNotFlipIt) {
    TutorialsDone();
    EmptyStreet();
    FigureStance* s = P().GetComponent<FigureStance>();
    ASSERT_NE(s, nullptr);
    EnemyBase* e = Place('0', 1, 6);
    TickFrames(1);
    EXPECT_EQ(s->lean(), 0);
    EXPECT_EQ(P().skeAni->drawAdjust.tx, 0);
    EXPECT_EQ(e->GetComponent<FigureStance>()->lean(), 0);
    // Table: signed distance -> lean. Full at contact, none far off, none right on top (a jump over).
    struct Case {
        float d, lo, hi;
    };
    for (const Case c : {Case{1.4f, 1, 1}, Case{-1.4f, 1, 1}, Case{3.6f, 0, 0}, Case{1.8f, 1, 1}, Case{10, 0, 0},
                         Case{0, 0, 0}, Case{0.2f, 0, 0}, Case{2.7f, 0.05f, 0.95f}}) {
        SCOPED_TRACE(c.d);
        EXPECT_GE(s->LeanFor(c.d), c.lo);
        EXPECT_LE(s->LeanFor(c.d), c.hi);
    }
}

TEST_F(Stances, AKnockedBackBruteTiltsAwayFromTheBlowAndSettlesInRealTime) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('1', 1, 3);  // the brute: the first blow knocks it back
    FigureStance* s = e->GetComponent<FigureStance>();
    ASSERT_NE(s, nullptr);
    Tap(1);
    for (int i = 0; i < 60 && events.Of("enemy_hit").empty(); ++i) TickFrames(1);
    ASSERT_EQ(events.Of("enemy_hit").size(), 1u);
    TickFrames(3);
    EXPECT_GT(s->recoil(), 0.5f);
    // Away from the fighter (the blow travels to +x): the head is drawn further right than the feet
    // would put it, and the figure is squashed.
    const Affine2& m = e->skeAni->drawAdjust;
    EXPECT_GT(m.c, 0);
    EXPECT_LT(m.d, 1);
    Time::SetTimeScale(0.25f);  // real time: slow motion does not stretch it
    TickSeconds(0.5f);
    EXPECT_EQ(s->recoil(), 0);
    EXPECT_NEAR(e->skeAni->drawAdjust.d, 1, 1e-6f);
}

TEST_F(Stances, AFallenFighterLiesThrownBackFromTheOneThatFelledIt) {
    TutorialsDone();
    EmptyStreet();
    Place('0', 1, 0.5f);  // inside an enemy's reach on the right: it strikes
    for (int i = 0; i < 120 && events.Of("player_dead").empty(); ++i) TickFrames(1);
    ASSERT_EQ(events.Of("player_dead").size(), 1u);
    const Vector3 feet = P().transform().position();
    TickSeconds(1);
    EXPECT_LT(P().skeAni->drawAdjust.tx, -1);                // drawn away to the left
    EXPECT_EQ(P().transform().position(), feet);             // where the fight left it
    EXPECT_EQ(P().GetComponent<FigureStance>()->lean(), 0);  // no lean toward anyone
}
