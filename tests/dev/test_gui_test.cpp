#include "dev/test_gui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_info.h"
#include "platform/app/app_options.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/battle_fixture.h"

namespace {
// The battle scene as --debug-overlay builds it, entered from the menu so that nothing has started:
// the fighter stands with its stored weapon and the level select waits.
class DebugOverlay : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Write("Weapons/Knife", Weapon("Knife", 1.0f, 1.2f));
        Write("Weapons/Spear", Weapon("Spear", 3.0f, 1.2f));
        Write("Weapons/Blade", Weapon("Blade", 2.5f, 1.2f));
        PrefStore::SetInt("FIRSTTIME", 1);
        AppOptions::Current().debugOverlay = true;
        LoadBattle();
        AppOptions::Current().debugOverlay = false;
    }
    void TearDown() override {
        AppOptions::Current().debugOverlay = false;
        BattleFixture::TearDown();
    }
    static void Press(const std::string& label) {
        GameObject* b = GameObject::Find("TestGUICanvas/TestGUI_" + label);
        ASSERT_NE(b, nullptr) << label;
        ASSERT_NE(b->GetComponent<Button>(), nullptr) << label;
        b->GetComponent<Button>()->Press();
    }
};

TEST_F(DebugOverlay, FourButtonsOfOneHundredPixelsDownTheLeftEdge) {
    const std::vector<std::string> labels = {"N", "Knife", "Spear", "Blade"};
    for (size_t i = 0; i < labels.size(); ++i) {
        GameObject* b = GameObject::Find("TestGUICanvas/TestGUI_" + labels[i]);
        ASSERT_NE(b, nullptr) << labels[i];
        auto* rt = b->GetComponent<RectTransform>();
        EXPECT_EQ(rt->size().x, 100) << labels[i];
        EXPECT_EQ(rt->size().y, 100) << labels[i];
        EXPECT_EQ(rt->anchoredPosition().y, -120.f * static_cast<float>(i)) << labels[i];
    }
}

TEST_F(DebugOverlay, EachButtonEquipsItsWeaponAndStartsTheFight) {
    ASSERT_FALSE(GameManager::Instance->IsGameStarted);
    struct Case {
        const char* label;
        float reach;  // the fighter's 4 plus the weapon's range
    };
    ASSERT_FLOAT_EQ(P().AttackRange(), 5.5f);  // the stored weapon "0"
    // Each press changes the reach, so none can pass by leaving the previous weapon in hand.
    for (const Case& c : {Case{"Spear", 7.0f}, Case{"Blade", 6.5f}, Case{"Knife", 5.0f}, Case{"N", 5.5f}}) {
        SCOPED_TRACE(c.label);
        Press(c.label);
        EXPECT_FLOAT_EQ(P().AttackRange(), c.reach);
    }
    EXPECT_TRUE(GameManager::Instance->IsGameStarted);
}

TEST_F(DebugOverlay, TheFistsButtonAsksForNormalThenFallsBackToTheBareHandedWeapon) {
    Press("Spear");
    Press("N");
    const auto infos = events.Logs("info");
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Normal"), infos.end());
    EXPECT_FLOAT_EQ(P().AttackRange(), 4 + 1.5f);  // weapon "0"
    const auto errors = events.Logs("error");      // the fixture's assets hold no sounds, so count the weapon's
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Weapon ID:  Normal not exist!!"), 1);
}
}  // namespace
