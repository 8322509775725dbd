#include "battle/skill_figures.h"

#include <gtest/gtest.h>

// The upgrade lines of the records: what each level of each skill promises.
TEST(SkillFigures, EachLevelDoesWhatItsUpgradeLineSays) {
    using namespace SkillFigures;
    // Shield: blocks one hit; one hit and pushes back; two hits.
    EXPECT_EQ(ShieldBlocks(1), 1);
    EXPECT_FALSE(ShieldPushesOthers(1));
    EXPECT_EQ(ShieldBlocks(2), 1);
    EXPECT_TRUE(ShieldPushesOthers(2));
    EXPECT_EQ(ShieldBlocks(3), 2);
    EXPECT_TRUE(ShieldPushesOthers(3));
    // Magnet: the coins of one wave, of two waves.
    EXPECT_EQ(MagnetWaves(1), 1);
    EXPECT_EQ(MagnetWaves(2), 2);
    // Rage: ten, fifteen, twenty seconds.
    EXPECT_FLOAT_EQ(RageSeconds(1), 10);
    EXPECT_FLOAT_EQ(RageSeconds(2), 15);
    EXPECT_FLOAT_EQ(RageSeconds(3), 20);
    // Freeze: three, five seconds.
    EXPECT_FLOAT_EQ(FreezeSeconds(1), 3);
    EXPECT_FLOAT_EQ(FreezeSeconds(2), 5);
    // Thunder: one, two, three enemies a side.
    EXPECT_EQ(ThunderPerSide(1), 1);
    EXPECT_EQ(ThunderPerSide(2), 2);
    EXPECT_EQ(ThunderPerSide(3), 3);
}

TEST(SkillFigures, LevelsOutsideTheRecordsReadAsTheNearestStep) {
    using namespace SkillFigures;
    EXPECT_EQ(ShieldBlocks(0), 1);
    EXPECT_EQ(ShieldBlocks(9), 2);
    EXPECT_FLOAT_EQ(FreezeSeconds(-3), 3);
    EXPECT_FLOAT_EQ(FreezeSeconds(7), 5);
    EXPECT_EQ(ThunderPerSide(4), 3);
}

TEST(SkillFigures, ATimedSkillsSlotRestsLongerThanItsEffectRuns) {
    using namespace SkillFigures;
    for (int level = 1; level <= 3; ++level) {
        EXPECT_GT(Cooldown(SkillKind::Rage, level), RageSeconds(level));
        EXPECT_GT(Cooldown(SkillKind::Freeze, level), FreezeSeconds(level));
    }
    EXPECT_GT(Cooldown(SkillKind::Thunder, 1), 0);
    EXPECT_EQ(KindOf("Thunder"), SkillKind::Thunder);
    EXPECT_EQ(KindOf("Teleport"), SkillKind::None);
}
