/*
 * Checks how the worn skin and the locks are kept and read back, on the small asset set of the
 * battle fixture, where the skin "-1" is free and "Red" costs 100. The worn ID lives in PrefStore
 * under "Current_Skins" and each lock under "SKIN_" plus the ID, so the tests steer the manager
 * through these keys and inspect them afterwards. The last test does without the fixture and looks
 * at the authored skins.
 */
#include "shop/skin_manager.h"

#include "battle/player_skin.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/pref_store.h"
#include "support/battle_fixture.h"

class Skins : public BattleFixture {
protected:
    static SkinManager& SM() { return *SkinManager::Instance(); }
};

TEST_F(Skins, AFreshInstallWearsTheDefaultAndOthersAreLocked) {
    ASSERT_NE(SM().defaulSkin, nullptr);
    EXPECT_EQ(SM().CurrentSkin()->ID, "-1");
    EXPECT_TRUE(SM().CurrentSkin()->IsCurrent());
    EXPECT_TRUE(SM().GetSkinInfoBySkinName("Red")->IsLock());
    EXPECT_FALSE(SM().defaulSkin->IsLock());
}

TEST_F(Skins, AFreeSkinReadsUnlockedWhateverItsStoredLock) {
    // A stored 1 stands for locked, but this skin is written with InitLock false, and that wins
    // over the stored value.
    PrefStore::SetInt("SKIN_-1", 1);
    EXPECT_FALSE(SM().GetSkinInfoBySkinName("-1")->IsLock());
    SM().UnlockSkin(*SM().GetSkinInfoBySkinName("Red"));
    // The fallback of 1 is what an absent key would return, so reading 0 proves that unlocking
    // wrote the key.
    EXPECT_EQ(PrefStore::GetInt("SKIN_Red", 1), 0);
    EXPECT_FALSE(SM().GetSkinInfoBySkinName("Red")->IsLock());
}

TEST_F(Skins, SelectingTheWornSkinStillRaisesTheChange) {
    int raised = 0;
    // The address of this static identifies the subscriber. It has to be unsubscribed before the
    // test returns, since the lambda refers to the local counter.
    static const int token = 0;
    SkinManager::OnSkinChanged.Subscribe(&token, [&] { ++raised; });
    SM().SetCurrentSkin(SM().CurrentSkin());
    SM().SetCurrentSkin(SM().GetSkinInfoBySkinName("Red"));
    SkinManager::OnSkinChanged.Unsubscribe(&token);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(PrefStore::GetString("Current_Skins"), "Red");
}

TEST_F(Skins, AnUnknownIdIsAnErrorNamingIt) {
    EXPECT_EQ(SM().GetSkinInfoBySkinName("Nobody"), nullptr);
    ASSERT_FALSE(events.Logs("error").empty());
    EXPECT_EQ(events.Logs("error").back(), "Skin ID:  Nobody not exist!!");
}

TEST_F(Skins, AStaleWornIdFallsBackToTheDefaultWithTheErrorAndIsStored) {
    struct Case {
        const char* stored;
        bool defaultAuthored;
        const char* worn;
        std::vector<std::string> errors;
    };
    // "Rde" matches no skin, so one error is logged and "-1" is worn and stored. In the last case
    // nothing is stored and the default's file is gone: the lookup of "-1" fails, and "Red", the
    // one skin left, is taken.
    const std::vector<Case> cases = {
        {"Red", true, "Red", {}},
        {"Rde", true, "-1", {"Skin ID:  Rde not exist!!"}},
        {nullptr, false, "Red", {"Skin ID:  -1 not exist!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // The file has to leave the Players folder before Load runs, or the default would still be
        // found; it is moved back at the end of the round for the cases that follow.
        if (!c.defaultAuthored)
            std::filesystem::rename(AssetRoot() / "Players/Default.json", AssetRoot() / "Players.Default.json");
        SM().Load();
        if (c.stored)
            PrefStore::SetString("Current_Skins", c.stored);
        else
            PrefStore::DeleteKey("Current_Skins");
        // Drops whatever loading has logged, so that the errors compared below stem from reading
        // the worn skin.
        events.Clear();
        const SkinInfo* s = SM().CurrentSkin();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ID, c.worn);
        EXPECT_EQ(events.Logs("error"), c.errors);
        // The second read must return the same record without a new error, which works only if the
        // first one stored its fallback.
        EXPECT_EQ(SM().CurrentSkin(), s);
        EXPECT_EQ(events.Logs("error").size(), c.errors.size()) << "the fallback is stored: told once";
        if (!c.errors.empty()) {
            EXPECT_EQ(PrefStore::GetString("Current_Skins"), c.worn);
        }
        if (!c.defaultAuthored)
            std::filesystem::rename(AssetRoot() / "Players.Default.json", AssetRoot() / "Players/Default.json");
    }
}

TEST_F(Skins, TheFighterWearsTheChosenSkin) {
    // The skin is chosen before the battle is loaded. "Red" is the record's ID, while "red" below
    // is its SkinName, the name looked for in the skeleton.
    SM().SetCurrentSkin(SM().GetSkinInfoBySkinName("Red"));
    EmptyStreet();
    EXPECT_EQ(P().skeAni->skeleton()->skinName(), "red");
}

TEST(AuthoredSkins, AtLeastFourSkinsWithTheDefaultNamingSkeletonSkins) {
    auto skins = Resources::LoadAll<SkinInfo>("Players");
    ASSERT_GE(skins.size(), 4u);
    const SkeletonData* fighter = SkeletonData::Load("Fighter");
    ASSERT_NE(fighter, nullptr);
    bool hasDefault = false;
    for (const SkinInfo& s : skins) {
        hasDefault |= s.ID == "-1";
        // A SkinName that the fighter's skeleton does not have could not be put on, so each
        // authored one is looked up there.
        EXPECT_NE(fighter->FindSkin(s.SkinName), nullptr) << s.SkinName;
    }
    EXPECT_TRUE(hasDefault);
}
