#include "dev/autoplay.h"

#include "support/skills_fixture.h"

using AutoplaySkills = SkillsFixture;

TEST_F(AutoplaySkills, ItWantsTheShieldOnlyWhenAnEnemyIsAboutToReachTheFighter) {
    Slot(1, "Shield", 2);
    EmptyStreet();
    EnemyBase* e = Place('0', 1, 30, 20);
    EXPECT_EQ(Autoplay::WantedSkill(), -1) << "a second and a half away";
    // A quarter second from contact at 20 units a second.
    e->transform().SetPosition({P().Position().x + EnemyBase::AttackRange + 20 * 0.2f, e->transform().position().y, 0});
    EXPECT_EQ(Autoplay::WantedSkill(), 1);
    e->isDead = true;  // a strike is on its way to it
    EXPECT_EQ(Autoplay::WantedSkill(), -1);
}

TEST_F(AutoplaySkills, ItWantsTheFreezeOnceThreeEnemiesAreClose) {
    Slot(2, "Freeze", 1);
    EmptyStreet();
    Place('0', 1, 12, 0);
    Place('0', -1, 10, 0);
    Place('0', -1, 40, 0);
    EXPECT_EQ(Autoplay::WantedSkill(), -1);
    Place('0', 1, 8, 0);
    EXPECT_EQ(Autoplay::WantedSkill(), 2);
}

TEST_F(AutoplaySkills, ItWantsNothingWithoutStockOrWithoutThoseSkills) {
    Slot(0, "Freeze", 0);
    Slot(1, "Thunder", 3);
    EmptyStreet();
    for (int i = 0; i < 4; ++i) Place('0', 1, 5 + static_cast<float>(i), 0);
    EXPECT_EQ(Autoplay::WantedSkill(), -1);
}

TEST_F(AutoplaySkills, PlayingItPressesTheShieldAsAnEnemyRunsIn) {
    Slot(0, "Shield", 2);
    Autoplay::SetOn(true);  // made before the scene, as at start-up: its keys come before the game reads them
    EmptyStreet();
    Place('0', 1, 30, 20);
    ASSERT_TRUE(TickUntil("skill", 1, 3));
    EXPECT_EQ(events.Of("skill")[0]["name"], "Shield");
    EXPECT_EQ(events.Of("skill")[0]["slot"], 0);
    EXPECT_EQ(PrefStore::GetInt("Current_Number_Shield"), 1);
    TickSeconds(2);
    EXPECT_EQ(events.Of("skill").size(), 1u) << "a raised shield is not raised again";
}
