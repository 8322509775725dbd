#include <gtest/gtest.h>

#include <string>

#include <filesystem>

#include "dev/autoplay.h"
#include "support/battle_fixture.h"
#include "support/headless_run.h"

namespace {
// The built-in player with a fixed reaction time, on the fixture's street (reach 4 + 1.5 units,
// contact at 1.8) with slow motion off, so game and real seconds are one.
class ReactionPlayer : public BattleFixture {
protected:
    void TearDown() override {
        Autoplay::SetReaction(-1);
        BattleFixture::TearDown();
    }

    // Frames from the one in which a runner placed `distance` units off on `side`, coming at
    // `speed`, first stands within reach to the frame of the player's tap; -1 when no tap came
    // within `seconds`.
    int FramesToTap(float reaction, int side, float distance, float speed, float seconds = 3) {
        Autoplay::SetReaction(reaction);
        TutorialsDone();
        EmptyStreet();
        EnemyBase* e = Place('0', side, distance, speed);
        events.Clear();
        int inReachAt = -1;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            TickSeconds(Frame);
            if (inReachAt < 0 && e && EnemyManager::DistanceToPlayer(e) < P().AttackRange()) inReachAt = frame;
            const auto taps = events.Of("tap");
            if (!taps.empty()) {
                EXPECT_EQ(taps[0]["side"], side) << "the enemy's side";
                EXPECT_GE(inReachAt, 0) << "a tap before any enemy came within reach";
                return frame - inReachAt;
            }
        }
        return -1;
    }
};

TEST_F(ReactionPlayer, TapsTheEnemysSideItsReactionTimeAfterTheEnemyComesWithinReach) {
    // A slow runner gives any of these reactions time to land before contact.
    for (float reaction : {0.25f, 0.4f, 0.7f}) {
        for (int side : {-1, 1}) {
            const int frames = FramesToTap(reaction, side, 8, 1.5f);
            const int expected = static_cast<int>(reaction * 60 + 0.5f);
            // It sees the enemy in reach in the frame after the one the enemy moved in.
            EXPECT_GE(frames, expected) << reaction << " s, side " << side;
            EXPECT_LE(frames, expected + 1) << reaction << " s, side " << side;
            ResetGame();
        }
    }
}

TEST_F(ReactionPlayer, AReactionQuickerThanTheEnemyWinsTheContactAndASlowerOneLosesIt) {
    // Within reach at 5.5 units, the runner at 6 units a second needs 0.62 s more to make contact.
    const int quick = FramesToTap(0.4f, 1, 7, 6);
    ASSERT_GT(quick, 0);
    TickSeconds(1);
    EXPECT_EQ(events.Of("enemy_dead").size(), 1u);
    EXPECT_TRUE(events.Of("player_dead").empty());
    ResetGame();

    EXPECT_EQ(FramesToTap(0.8f, 1, 7, 6), -1) << "it never taps early";
    EXPECT_EQ(events.Of("player_dead").size(), 1u);
}

TEST_F(ReactionPlayer, AnswersEachEnemyThatComesWithinReachOnce) {
    Autoplay::SetReaction(0.3f);
    TutorialsDone();
    EmptyStreet();
    EnemyManagerData::Instance->enemyInWaveNumber = 2;  // both make up the wave: the first kill ends nothing
    Place('0', -1, 7, 2);                               // within reach after 0.75 s, then 1.85 s from contact
    Place('0', 1, 12, 2);                               // after 3.25 s
    events.Clear();
    TickSeconds(6);
    // Two enemies, two taps, two kills: none was answered twice.
    EXPECT_EQ(events.Of("tap").size(), 2u);
    EXPECT_EQ(events.Of("strike").size(), 2u);
    EXPECT_TRUE(events.Of("miss").empty());
    EXPECT_EQ(events.Of("enemy_dead").size(), 2u);
}

TEST_F(ReactionPlayer, RaisesASlottedShieldItsReactionTimeAfterItSeesAContactComingInTime) {
    std::filesystem::create_directories(AssetRoot() / "Skills");
    Write("Skills/01_Shield",
          Json{{"Icon", "skill_Shield"},
               {"DisalbeIcon", "skill_Shield_off"},
               {"SkillName", "Shield"},
               {"UpGrades", Json::array({Json{{"Price", 1}}, Json{{"Price", 1}}, Json{{"Price", 1}}})}});
    PrefStore::SetString("SkillSlotKey0", "Shield");
    PrefStore::SetInt("Current_Number_Shield", 2);
    Autoplay::SetReaction(0.4f);
    TutorialsDone();
    EmptyStreet();
    // Too quick for a 0.4 s tap: 0.31 s from within reach to contact.
    EnemyBase* e = Place('0', 1, 16, 12);
    events.Clear();
    int seenAt = -1, pressedAt = -1;
    for (int frame = 0; frame < 120 && pressedAt < 0; ++frame) {
        TickSeconds(Frame);
        const float toContact = (EnemyManager::DistanceToPlayer(e) - EnemyBase::AttackRange) / 12;
        if (seenAt < 0 && toContact < 0.4f + ReactionSkills::ContactLead) seenAt = frame;
        if (!events.Of("skill").empty()) pressedAt = frame;
    }
    ASSERT_GE(seenAt, 0);
    ASSERT_GE(pressedAt, 0) << "the Shield was never pressed";
    EXPECT_GE(pressedAt - seenAt, 24);
    EXPECT_LE(pressedAt - seenAt, 25);
    EXPECT_EQ(events.Of("skill")[0]["stock"], 1);
    TickSeconds(0.3f);
    ASSERT_EQ(events.Of("blocked").size(), 1u) << "raised before the contact";
    EXPECT_TRUE(events.Of("player_dead").empty());
}

// Seeded runs of the real binary: `reaction S` from the script, an endless run to the fighter's fall.
HeadlessRun ReactionEndless(const std::string& name, int seed) {
    HeadlessSandbox box;
    box.Write("prefs.json",
              R"({"int":{"FIRSTTIME":1},"float":{},"string":{"IsNew":"{\"value\":false}","TutorialMode":"123"}})");
    const std::string script = box.Write(name, "reaction 0.15\nuntil dialog name=EndlessDialog 900\nquit\n");
    return box.Run({"--headless", "--scene", "Endless", "--seed", std::to_string(seed), "--clock",
                    "2026-12-23T12:00:00", "--seconds", "1000", "--script", script});
}

// The log without the store's path, the one thing two sandboxes differ in.
std::string LogOfReactionRun(const HeadlessRun& run) {
    std::string text;
    for (const Json& e : run.events)
        if (e.value("event", "") != "prefs_saved") text += e.dump() + "\n";
    return text;
}

TEST(ReactionPlayerRuns, AreTheSameForTheSameSeedAndDifferForAnother) {
    const HeadlessRun a = ReactionEndless("a.script", 3);
    const HeadlessRun b = ReactionEndless("b.script", 3);
    const HeadlessRun c = ReactionEndless("c.script", 4);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(c.exitCode, 0) << c.err;
    EXPECT_GT(a.Of("tap").size(), 20u) << "it fought through waves";
    EXPECT_EQ(a.Of("player_dead").size(), 1u);
    EXPECT_EQ(LogOfReactionRun(a), LogOfReactionRun(b));
    EXPECT_NE(LogOfReactionRun(a), LogOfReactionRun(c));
}
}  // namespace
