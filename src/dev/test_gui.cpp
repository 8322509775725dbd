#include "dev/test_gui.h"

#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/player_animation.h"
#include "core/if_alive.h"
#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/weapon_manager.h"

// The engine has no immediate-mode GUI, so the overlay is four ordinary buttons on a canvas of its
// own above the HUD, laid out as the immediate buttons would be: 100 x 100 at y = 0, 120, 240, 360
// from the top left.
void TestGUI::Awake() {
    struct Entry {
        const char* label;
        const char* weapon;
    };
    static const Entry entries[] = {{"N", "Normal"}, {"Knife", "Knife"}, {"Spear", "Spear"}, {"Blade", "Blade"}};
    Canvas* canvas = Canvas::Create("TestGUICanvas", 100);
    for (int i = 0; i < 4; ++i) {
        const Entry& e = entries[i];
        auto* rt = RectTransform::Create(std::string("TestGUI_") + e.label, canvas->rectTransform());
        rt->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({0, -120.f * i}).SetSizeDelta({100, 100});
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->color = Color(0.1f, 0.1f, 0.1f, 0.75f);
        const std::string weapon = e.weapon;
        rt->gameObject()->AddComponent<Button>()->onClick.Subscribe(this, [this, weapon] { Equip(weapon); });
        auto* textRt = RectTransform::Create("Text", rt);
        textRt->Stretch();
        auto* text = textRt->gameObject()->AddComponent<Text>();
        text->text = e.label;
        text->fontSize = 28;
    }
}

void TestGUI::Equip(const std::string& weaponId) {
    if (weaponId == "Normal") Log::Info("Normal");
    WeaponManager* weapons = WeaponManager::Instance();
    const WeaponInfo* info = weapons ? weapons->GetWeaponByID(weaponId) : nullptr;
    // The bare-handed weapon is authored under id "0"; "N" still asks for "Normal" first.
    if (!info && weapons && weaponId == "Normal") info = weapons->GetWeaponByID("0");
    Player* player = Player::Instance.get();
    if (!info || !player) return;
    player->Setup(*info);
    if (auto* ani = player->gameObject()->GetComponent<PlayerAnimation>()) ani->PlayIdle();
    IfAlive<GameManager>([](GameManager& gm) { gm.IsGameStarted = true; });
}
