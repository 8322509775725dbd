/*
 * Draws one shop card from its weapon record and handles the tap on it. SetUp binds the record and
 * picks one of three looks, which differ only in the sprites and label passed to SetState, plus a
 * pulse on a locked card the player can afford. A tap either equips the weapon or opens the
 * purchase dialog, and both paths end in WeaponManager::SetCurrentWeapon. The event raised there
 * reaches each subscribed card, so the card losing the weapon and the one gaining it redraw
 * without knowing each other.
 */
#include "shop/weapon_ui_item.h"

#include <cstdio>
#include <cstdlib>

#include "core/game_info.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/time/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/buy_yes_no_dialog.h"
#include "shop/shop_scene_controller.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

// Tries one to nine significant digits and stops at the first text that parses back to the same
// float; nine are enough for any finite float. For 2.25, "2" and "2.2" fail and "2.25" is
// returned.
std::string ShortestDecimal(float value) {
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

void WeaponUIItem::Awake() {
    WeaponManager::OnCurrentWeaponChanged.Subscribe(this, &WeaponUIItem::WeaponManager_OnCurrentWeaponChanged);
    if (mainButton) mainButton->onClick.Subscribe(this, &WeaponUIItem::OnIconButtonClicked);
}

void WeaponUIItem::OnDestroy() {
    // The event is static and outlives the card, so it must not keep a handler on a destroyed
    // object.
    WeaponManager::OnCurrentWeaponChanged.Unsubscribe(this, &WeaponUIItem::WeaponManager_OnCurrentWeaponChanged);
}

void WeaponUIItem::SetUp(const WeaponInfo* w) {
    weapon = w;
    if (!weapon) return;
    if (iconImage) iconImage->sprite = weapon->Icon_Current;
    const bool locked = weapon->IsLock();
    Log::Info(weapon->ID + " - LOCK - " + (locked ? "True" : "False"));
    if (locked)
        ShowLock();
    else if (weapon->IsCurrent())
        ShowCurrent();
    else
        ShowNormal();
    SetupInfo(weapon);
}

void WeaponUIItem::SetupInfo(const WeaponInfo* w) {
    if (!w) return;
    if (nameText) nameText->text = w->DisplayName;
    if (descriptionText) descriptionText->text = w->Description;
    if (rangeText) rangeText->text = "Range +" + ShortestDecimal(w->Range);
}

void WeaponUIItem::SetState(const std::string& background, const std::string& button, const std::string& label) {
    if (weaponUiItemBg) weaponUiItemBg->sprite = background;
    if (!buttonObject) return;
    if (auto* image = buttonObject->GetComponent<Image>()) image->sprite = button;
    // The label is found by position, so it has to stay the first child of the button.
    const auto& children = buttonObject->transform().children();
    if (!children.empty())
        if (auto* text = children.front()->gameObject()->GetComponent<Text>()) text->text = label;
}

void WeaponUIItem::ShowLock() {
    if (!weapon) return;
    SetState(lockStateSprite, stateSprite[1], std::to_string(weapon->Price));
    // The pulse grows the card back to full size, so it starts a touch smaller; it is not taken
    // away when the coins later fall short.
    if (GameInfo::COIN.Value() >= weapon->Price && !pulse) {
        // ShowLock runs again whenever the equipped weapon changes, so the test on pulse keeps a
        // second endless tween from being stacked on the first.
        transform().SetLocalScale({PulseFrom, PulseFrom, 1});
        pulse = DOScale(transform(), 1.0f, pulseDuration).SetLoops(-1);
    }
}

void WeaponUIItem::ShowCurrent() { SetState(selectedStateSprite, stateSprite[0], "Actived"); }

void WeaponUIItem::ShowNormal() { SetState(lockStateSprite, stateSprite[0], "Select"); }

void WeaponUIItem::OnIconButtonClicked() {
    if (!weapon) return;
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm) return;
    if (weapon->IsLock()) {
        if (ShopSceneController* shop = ShopSceneController::Instance.get())
            if (BuyYesNoDialog* dialog = shop->buyYesNoDialog.get())
                dialog->Show(weapon->Price, [w = weapon] {
                    // Runs later, from the dialog, so it looks the manager up again and captures
                    // the record pointer instead of the card. It takes no coins itself.
                    WeaponManager* m = WeaponManager::Instance();
                    if (!m) return;
                    // Unlocking raises no event; it must come before SetCurrentWeapon, whose event
                    // redraws the cards from the stored lock.
                    m->UnlockWeapon(*w);
                    EventLog::Emit(
                        "purchase",
                        Json{
                            {"kind", "weapon"}, {"id", w->ID}, {"price", w->Price}, {"coins", GameInfo::COIN.Value()}});
                    m->SetCurrentWeapon(w);
                    Log::Info("Unlock " + w->ID);
                });
        return;
    }
    wm->SetCurrentWeapon(weapon);
}

// Equipped is tested before locked here, so the card of the equipped weapon never shows a price
// after a change.
void WeaponUIItem::WeaponManager_OnCurrentWeaponChanged() {
    if (!weapon) return;
    if (weapon->IsCurrent())
        ShowCurrent();
    else if (weapon->IsLock())
        ShowLock();
    else
        ShowNormal();
}
