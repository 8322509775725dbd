#pragma once
#include <filesystem>
#include <string>

#include "core/game_info.h"
#include "core/level_manager.h"
#include "platform/app/game_loop.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "shop/shop_scene_controller.h"
#include "shop/skill_manager.h"
#include "support/dialogs_fixture.h"

// The real "Shop" scene on small, known records: weapons "0" (free), "Knife" (500) and "Spear"
// (900); skins "-1" (free) and "Red" (100); skills "Shield" (unlocked from level 1, 100 coins,
// three upgrade entries of 1000, 200 and 300), "Magnet" (level 3, 150 coins, two entries of 1000
// and 400) and "Rage" (level 5). Taps, drags and touches go through the engine's input layer.
class ShopFixture : public DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        Json spear = Weapon("Spear", 2.5f, 2);
        spear["Price"] = 900;
        Write("Weapons/1_Knife", Weapon("Knife", 1, 1));
        Write("Weapons/2_Spear", spear);
        std::filesystem::create_directories(AssetRoot() / "Skills");
        Write("Skills/1_Shield", Skill("Shield", 1, 100, {1000, 200, 300}));
        Write("Skills/2_Magnet", Skill("Magnet", 3, 150, {1000, 400}));
        Write("Skills/3_Rage", Skill("Rage", 5, 200, {1000, 500}));
    }

    static Json Skill(const std::string& name, int unlockLevel, int price, std::vector<int> upgrades) {
        Json ups = Json::array();
        for (int p : upgrades) ups.push_back(Json{{"Price", p}, {"Description", "step"}});
        return Json{{"SkillName", name},
                    {"Icon", "icon_" + name},
                    {"DisalbeIcon", "grey_" + name},
                    {"Description", name + "!"},
                    {"UnlockLevel", unlockLevel},
                    {"Price", price},
                    {"UpGrades", ups}};
    }

    // Loads "Shop" with `coins` in the store and runs its first frames (the cards are made then).
    static void OpenShop(int coins) {
        GameInfo::COIN.SetValue(coins);
        SceneManager::LoadScene("Shop");
        Frames(40);  // the curtain the shop is entered through draws back before anything can be tapped
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) GameLoop::Frame(1 / 60.f);
    }
    static Vector2 Centre(const std::string& path) {
        auto at = UiSystem::FindClickable(path);
        EXPECT_TRUE(at.has_value()) << path << " is not on screen";
        return at.value_or(Vector2{0, 0});
    }
    // A press and release a frame apart, the way the driver taps.
    static void Tap(const std::string& path) {
        const Vector2 at = Centre(path);
        Input::PointerDown(at);
        Frames(1);
        Input::PointerUp(at);
        Frames(1);
    }
    // Press on `from`, move over several frames, release on `to`: by mouse, or by finger 0.
    static void Drag(const std::string& from, const std::string& to, bool touch = false) {
        const Vector2 a = Centre(from), b = Centre(to);
        if (touch)
            Input::TouchEvent(0, a, TouchPhase::Began);
        else
            Input::PointerDown(a);
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            const Vector2 p = a + (b - a) * (static_cast<float>(i) / 8);
            if (touch)
                Input::TouchEvent(0, p, TouchPhase::Moved);
            else
                Input::PointerMove(p);
            Frames(1);
        }
        if (touch)
            Input::TouchEvent(0, b, TouchPhase::Ended);
        else
            Input::PointerUp(b);
        Frames(2);
    }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* go = UiSystem::FindWidget(path);
        if (!go) go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The text of the label `child` somewhere under the widget `path`.
    static std::string TextOf(const std::string& path) {
        Text* t = Get<Text>(path);
        return t ? t->text : "(none)";
    }
    static SkillManager& SM() { return *SkillManager::Instance(); }
};
