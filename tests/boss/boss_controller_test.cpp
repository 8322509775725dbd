/*
 * Plays duels between a BossController and a BossPlayer on the game's own skeletons and checks
 * health, hearts, events, sides and weapon effects. Helpers build both objects inactive, fill
 * their fields and then activate them; a boss must also get its health and finish its entrance
 * before hits count. Strikes and attacks take effect through animation events, so tests tick
 * enough frames for the clip to reach them. Listeners are registered under the fixture and capture
 * local counters by reference, so they are removed before the test returns.
 */
#include "boss/boss_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "battle/enemy_manager_data.h"
#include "boss/boss_player.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "shop/weapon_manager.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {
// A boss and the duel's fighter on the game's skeletons (the boss's entrance 1.8 s, attack_1 1 s
// with its hit at 0.45 s; the fighter's baton strikes 0.6 s, the third a double strike of 0.9 s).
class BossFighters : public GameFixture {
protected:
    // The asset root comes first, since the weapons are loaded from it, and the skeleton cache is
    // emptied so nothing read under another root is reused. The enemy data must exist because
    // tests read the kept health through its Instance.
    void SetUp() override {
        GameFixture::SetUp();
        Resources::SetRoot(SIDESTRIKE_ASSETS_DIR);
        SkeletonData::ClearCache();
        WeaponManager::Instance()->Load();
        EnemyManagerData::GetOrCreate();
    }

    // Returns an active boss that has not begun its entrance and has no health set by the helper.
    // The weapon offset has already been applied, so its x can differ from the one passed in.
    static BossController* MakeBoss(Vector3 at = {10, -5, 0}) {
        GameObject* go = GameObject::Create("Boss02", nullptr, false);
        go->transform().SetPosition(at);
        go->AddComponent<SkeletonAnimation>()->skeletonDataName = "Boss02";
        auto* avatar = GameObject::Create("avatarImage")->AddComponent<Image>();
        auto* boss = go->AddComponent<BossController>();
        boss->IsBoss1 = false;
        boss->liveAvatar = "head_boss_1";
        boss->deadAvatar = "head_boss_1_dead";
        boss->avatarImage = avatar;
        boss->NormalAttacks = {"attack_1"};
        boss->EndAttack = "end_attack";
        boss->Deads = {"dead_1"};
        boss->BeHits = {"hit"};
        boss->Appear = "appear";
        boss->Standing = "standing";
        boss->AttackEvent = "hit";
        boss->KillEvent = "kill";
        boss->healthBarGo = GameObject::Create("healthBarGo", nullptr, false);
        go->SetActive(true);
        return boss;
    }
    // The number of hearts sets only the icons. The fighter's health starts at 3 whatever the
    // count, so a test wanting another value calls SetHealth as well.
    static BossPlayer* MakeFighter(int hearts = 3) {
        GameObject* go = GameObject::Create("player", nullptr, false);
        go->AddComponent<SkeletonAnimation>()->skeletonDataName = "Fighter";
        auto* fighter = go->AddComponent<BossPlayer>();
        for (int i = 0; i < hearts; ++i) fighter->heartIcons.push_back(GameObject::Create("heart"));
        go->SetActive(true);
        return fighter;
    }
    // Entrance played to its end.
    static BossController* AppearedBoss() {
        BossController* boss = MakeBoss();
        boss->SetHealth(10, 10);
        boss->StartAppear();
        // 115 frames are about 1.92 seconds, just past the entrance of 1.8.
        TickFrames(115);
        // An EXPECT is used because an ASSERT returns without a value and would not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(boss->isAppeared);
        return boss;
    }
    EventCapture events;
};

TEST_F(BossFighters, HitsBeforeTheEntranceEndsAndAfterDeathChangeNothing) {
    BossController* boss = MakeBoss();
    auto* fill = GameObject::Create("fill")->AddComponent<Image>();
    boss->healthImage = fill;
    // A maximum of 10 with 2 left: the bar shows 0.2, and the second hit that counts is the
    // killing one.
    boss->SetHealth(10, 2);
    int deaths = 0;
    boss->OnDead.Subscribe(this, [&deaths] { ++deaths; });
    boss->BeHit();  // not even started
    boss->StartAppear();
    // One second in, the entrance still has 0.8 seconds to run, so the hit that follows must be
    // ignored.
    TickFrames(60);
    boss->BeHit();  // still coming in
    EXPECT_EQ(boss->Health(), 2);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.2f);
    EXPECT_FALSE(boss->healthBarGo->activeSelf());
    TickFrames(55);
    ASSERT_TRUE(boss->isAppeared);
    EXPECT_TRUE(boss->healthBarGo->activeSelf());
    boss->BeHit();
    EXPECT_EQ(boss->Health(), 1);
    EXPECT_EQ(EnemyManagerData::Instance->health, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.1f);
    EXPECT_EQ(boss->avatarImage->sprite, "head_boss_1") << "the living boss's face";
    boss->BeHit();
    EXPECT_EQ(boss->Health(), 0);
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(boss->avatarImage->sprite, "head_boss_1_dead");
    EXPECT_FALSE(boss->healthBarGo->activeSelf());
    // Hits on a dead boss must not lower the bar below zero, announce a second death or log
    // another boss_hit, which is why the counts below stay at one death and two hits.
    boss->BeHit();
    boss->BeHit();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(events.Of("boss_dead").size(), 1u);
    EXPECT_EQ(events.Of("boss_hit").size(), 2u);
    boss->OnDead.Unsubscribe(this);
}

TEST_F(BossFighters, TheHealthWritesTheBarsAndTheKeptHealth) {
    BossController* boss = MakeBoss();
    auto* fill = GameObject::Create("fill")->AddComponent<Image>();
    boss->healthImage = fill;
    boss->SetHealth(40, 30);
    EXPECT_EQ(boss->healthMax, 40);
    // 30 of 40 gives the 0.75.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    EXPECT_EQ(EnemyManagerData::Instance->health, 30);
}

TEST_F(BossFighters, ADeadBossFadesOutAndLeavesTheScene) {
    BossController* boss = AppearedBoss();
    boss->SetHealth(1);
    boss->BeHit();
    // After 50 frames, about 0.8 seconds, the boss is still in the scene but partly transparent;
    // by 110 frames it has been switched off.
    TickFrames(50);
    EXPECT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_LT(boss->skeAni->GetColor().a, 0.6f);
    TickFrames(60);
    EXPECT_FALSE(boss->gameObject()->activeSelf());
}

TEST_F(BossFighters, TheListenerOfAnOrdinaryAttackSeesTheHeartsFromBeforeIt) {
    BossPlayer* fighter = MakeFighter(3);
    BossController* boss = AppearedBoss();
    std::vector<int> seen;
    // The listener records the health at the moment it is called. Reading 3 here and 2 afterwards
    // shows that it runs before the damage is taken, an order that code listening for the end of
    // an attack can depend on.
    boss->OnAttackComplete.Subscribe(this, [&seen, fighter] { seen.push_back(fighter->Health()); });
    boss->Attack(false);
    // 70 frames are about 1.17 seconds, enough for the whole one second attack and its hit at
    // 0.45.
    TickFrames(70);
    EXPECT_EQ(seen, std::vector<int>{3});
    EXPECT_EQ(fighter->Health(), 2);
    EXPECT_EQ(fighter->heartIcons.size(), 2u);
    EXPECT_EQ(events.Of("player_hit").back()["health"], 2);
    boss->OnAttackComplete.Unsubscribe(this);
}

TEST_F(BossFighters, TheFinishingAttackKillsTheFighterAndRaisesNoAttackEnd) {
    BossPlayer* fighter = MakeFighter(1);
    // Health is lowered to match the single icon, so one hit is fatal.
    fighter->SetHealth(1);
    BossController* boss = AppearedBoss();
    int ends = 0, deaths = 0;
    boss->OnAttackComplete.Subscribe(this, [&ends] { ++ends; });
    BossPlayer::OnBossPlayerDead.Subscribe(this, [&deaths] { ++deaths; });
    boss->Attack(true);
    // Two seconds leave ample time for an attack end to arrive, which gives the zero count below
    // its meaning.
    TickFrames(120);
    EXPECT_EQ(fighter->Health(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(fighter->heartIcons.empty());
    // This event is static and outlives the test; a listener left behind would write to a counter
    // that no longer exists.
    BossPlayer::OnBossPlayerDead.Unsubscribe(this);
    boss->OnAttackComplete.Unsubscribe(this);
}

// Four points from a starting health of 3 end at -1: the value is not held at zero, and damage
// after the single icon is gone must not touch the empty list.
TEST_F(BossFighters, TakingDamageWithNoHeartIconsLeftStillLowersTheHealth) {
    BossPlayer* fighter = MakeFighter(1);
    fighter->TakeDamage(1);
    EXPECT_TRUE(fighter->heartIcons.empty());
    fighter->TakeDamage(1);
    fighter->TakeDamage(1);
    fighter->TakeDamage(1);
    EXPECT_EQ(fighter->Health(), -1);
}

TEST_F(BossFighters, EachHitEventOfTheFightersStrikeCostsTheBossOnePoint) {
    BossPlayer* fighter = MakeFighter();
    BossController* boss = AppearedBoss();
    TickFrames(1);  // the fighter's start
    int ended = 0;
    BossPlayer::OnAttackComplete.Subscribe(this, [&ended] { ++ended; });
    // With a single entry in the list, the fighter cannot pick another strike.
    fighter->Attacks = {"0/boss_attack_3"};  // the double strike
    fighter->Attack();
    // Asking for the idle animation straight after the strike must not cut it short: both hits
    // still land and the end is raised once.
    fighter->IdleAni();
    TickFrames(60);
    // Two hit events in one strike take the boss from 10 to 8, yet the strike ends a single time.
    EXPECT_EQ(boss->Health(), 8);
    EXPECT_EQ(ended, 1);
    // Disabled (a street level) its strikes hit nothing.
    fighter->SetEnabled(false);
    fighter->Attack();
    TickFrames(60);
    EXPECT_EQ(boss->Health(), 8);
    BossPlayer::OnAttackComplete.Unsubscribe(this);
}

TEST_F(BossFighters, TheFightersDuelSetComesFromTheEquippedWeapon) {
    // The weapon is stored before the fighter is built, because the animation names are already
    // filled in when activation returns, with no frame ticked.
    PrefStore::SetString("Current_Weapon", "Knife");
    BossPlayer* fighter = MakeFighter();
    EXPECT_EQ(fighter->Attacks,
              (std::vector<std::string>{"Knife/boss_attack_1", "Knife/boss_attack_2", "Knife/boss_attack_3"}));
    EXPECT_EQ(fighter->BeHits, std::vector<std::string>{"Knife/boss_hit"});
    EXPECT_EQ(fighter->Idle, "Knife/idle");
    EXPECT_EQ(fighter->DeadAnis, (std::vector<std::string>{"Knife/dead_1", "Knife/dead_2"}));
}

TEST_F(BossFighters, AQuickerWeaponEndsItsDuelStrikeSooner) {
    // Measures the frames from the call of Attack to the end event for one weapon, in a scene of
    // its own. The fighter and the bosses are destroyed and a frame is ticked before returning, so
    // the second measurement does not meet leftovers of the first.
    auto framesToStrike = [this](const char* weapon) {
        PrefStore::SetString("Current_Weapon", weapon);
        BossPlayer* fighter = MakeFighter();
        AppearedBoss();
        TickFrames(1);
        int ended = 0;
        BossPlayer::OnAttackComplete.Subscribe(this, [&ended] { ++ended; });
        fighter->Attacks = {fighter->Attacks.front()};
        fighter->Attack();
        int frames = 0;
        // The limit turns a strike that does not end into a count of 600, which the check on the
        // baton reports, instead of an endless loop.
        while (ended == 0 && frames < 600) {
            TickFrames(1);
            ++frames;
        }
        BossPlayer::OnAttackComplete.Unsubscribe(this);
        Destroy(fighter->gameObject());
        for (BossController* b : FindObjectsOfType<BossController>(true)) Destroy(b->gameObject());
        TickFrames(1);
        return frames;
    };
    const WeaponInfo* katana = WeaponManager::Instance()->GetWeaponByID("Katana");
    ASSERT_GT(katana->StrikeSpeed, 1.5f);
    const int baton = framesToStrike("0");
    const int quick = framesToStrike("Katana");
    EXPECT_LT(baton, 600);
    // The Katana's strike is its own animation, so only roughly the baton's length over its pace.
    EXPECT_LT(quick, baton) << "baton " << baton << " frames, katana " << quick;
    PrefStore::SetString("Current_Weapon", "Katana");
    BossPlayer* fighter = MakeFighter();
    TickFrames(1);
    fighter->Attack();
    // The direct check next to the rough one above: the strike's track runs at exactly the
    // weapon's StrikeSpeed.
    EXPECT_FLOAT_EQ(fighter->skeAni->state()->GetCurrent(0)->TimeScale, katana->StrikeSpeed);
}

TEST_F(BossFighters, SideChangesPlaceTheBossAtTenAndTurnBothFighters) {
    BossPlayer* fighter = MakeFighter();
    BossController* boss = AppearedBoss();
    std::set<float> xs;
    // The side is drawn by chance, so 40 changes are made to be practically certain that both come
    // up; the set compared at the end must hold both values and no other.
    for (int i = 0; i < 40; ++i) {
        boss->ChangeSide();
        const float x = boss->transform().position().x;
        xs.insert(x);
        // At x -10 both fighters are turned by 180 degrees and at x 10 by none, so the two share
        // one rotation.
        const float turn = x < 0 ? 180.f : 0.f;
        EXPECT_EQ(boss->transform().localEulerAngles().y, turn);
        EXPECT_EQ(fighter->transform().localEulerAngles().y, turn);
        EXPECT_EQ(boss->transform().position().y, -5);
    }
    EXPECT_EQ(xs, (std::set<float>{-10, 10}));
}

TEST_F(BossFighters, TheKillingHitCanStillBeFollowedByASideChange) {
    BossPlayer* fighter = MakeFighter();
    TickFrames(1);
    int jumpedAfterKill = 0;
    for (int round = 0; round < 30; ++round) {
        BossController* boss = MakeBoss();
        // One point is left, so the fighter's single strike kills.
        boss->SetHealth(10, 1);
        boss->StartAppear();
        TickFrames(115);
        fighter->Attacks = {"0/boss_attack_1"};
        fighter->Attack();
        // A third of a second is inside the 0.6 second strike but already past its hit.
        TickFrames(20);
        ASSERT_TRUE(boss->isDead);
        if (boss->transform().position().x != 10 || boss->transform().localEulerAngles().y != 0) ++jumpedAfterKill;
        Destroy(boss->gameObject());
        // Together with the 20 frames above this makes a full second, so the strike is over before
        // the next round starts another.
        TickFrames(40);
    }
    EXPECT_GT(jumpedAfterKill, 0);
    EXPECT_LT(jumpedAfterKill, 30);
}

struct Offset {
    const char* weapon;
    float dx;
};
// Uses no game fixture: the offset is a static function of the weapon's name and needs neither a
// scene nor loaded weapons.
class WeaponOffsets : public ::testing::TestWithParam<Offset> {};

TEST_P(WeaponOffsets, ShortWeaponsBringTheBossCloser) {
    EXPECT_EQ(BossController::WeaponOffset(GetParam().weapon), GetParam().dx);
}

// Names without an offset of their own give 0, as "2" shows although "1" and "4" have one.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponOffsets,
                         ::testing::Values(Offset{"0", -3}, Offset{"1", -2}, Offset{"4", -1}, Offset{"Knife", 0},
                                           Offset{"Katana", 0}, Offset{"2", 0}));

TEST_F(BossFighters, ANewBossIsMovedByItsWeaponOffsetUntilItsFirstSideChange) {
    // A weapon store holding a weapon "1" besides the default.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "boss_weapons_test";
    std::filesystem::create_directories(root / "Weapons");
    std::filesystem::create_directories(root / "Skeletons");
    // The boss still needs its skeleton under the temporary root. Overwriting lets the copy
    // succeed when an interrupted run has left the folder behind.
    std::filesystem::copy_file(std::filesystem::path(SIDESTRIKE_ASSETS_DIR) / "Skeletons" / "Boss02.json",
                               root / "Skeletons" / "Boss02.json", std::filesystem::copy_options::overwrite_existing);
    for (const char* id : {"0", "1"})
        std::ofstream(root / "Weapons" / (std::string(id) + ".json"))
            << Json{{"ID", id},
                    {"attackClips", {"attackBat1"}},
                    {"Animations",
                     {{"Idle", "0/idle"}, {"Deads", {"0/dead_1"}}, {"Attacks", {{{"Animation", "0/attack_1"}}}}}}}
                   .dump();
    Resources::SetRoot(root.string());
    // Root and current weapon are both set before Load, and Load is repeated whenever either
    // changes, so the store matches them when the boss is activated.
    PrefStore::SetString("Current_Weapon", "1");
    WeaponManager::Instance()->Load();
    BossController* boss = MakeBoss({10, -5, 0});
    // Weapon "1" has an offset of -2, so a boss placed at 10 starts at 8.
    EXPECT_FLOAT_EQ(boss->transform().position().x, 8);
    boss->ChangeSide();
    // A side change sets the full distance of 10 and drops the offset. The absolute value is
    // compared because the side is random.
    EXPECT_EQ(std::abs(boss->transform().position().x), 10);
    PrefStore::SetString("Current_Weapon", "0");
    WeaponManager::Instance()->Load();
    // Back on weapon "0" the offset is -3, and 10 becomes 7.
    EXPECT_FLOAT_EQ(MakeBoss({10, -5, 0})->transform().position().x, 7);
    // The real assets are restored and loaded again before the temporary folder is removed, so the
    // weapon store does not keep the two makeshift records.
    Resources::SetRoot(SIDESTRIKE_ASSETS_DIR);
    WeaponManager::Instance()->Load();
    std::filesystem::remove_all(root);
}
}  // namespace
