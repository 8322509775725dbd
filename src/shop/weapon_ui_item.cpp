/*
 * Drives one weapon card: it shows a record's texts and state, and turns a tap into a purchase or
 * an equip. SetUp hands over the record and draws the first state; until then taps and change
 * events are ignored. Equipping goes through WeaponManager, whose change event makes every
 * subscribed card look up its own state again, so the card that loses the weapon and the one that
 * gains it both update without knowing each other.
 */
#include "shop/weapon_ui_item.h"

#include <cstdio>
#include <cstdlib>

#include "core/game_info.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/buy_yes_no_dialog.h"
#include "shop/shop_scene_controller.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

// Tries 1 to 9 significant digits and stops at the first text that parses back to the same float.
// For 1.3f, "1" fails and "1.3" matches, so the digits of its inexact binary value never show.
// Nine digits are enough to restore any finite float, so the loop needs no fallback.
std::string ShortestDecimal(float value) {
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

std::string StrikeLine(const WeaponInfo& weapon) {
    return "Speed x" + ShortestDecimal(weapon.StrikeSpeed) + (weapon.UsingTrailder ? ", trail" : ", no trail");
}

void WeaponUIItem::Awake() {
    WeaponManager::OnCurrentWeaponChanged.Subscribe(this, &WeaponUIItem::WeaponManager_OnCurrentWeaponChanged);
    if (mainButton) mainButton->onClick.Subscribe(this, &WeaponUIItem::OnIconButtonClicked);
}

void WeaponUIItem::OnDestroy() {
    // The event is static and outlives the card, so a subscription left behind would still refer
    // to a destroyed object.
    WeaponManager::OnCurrentWeaponChanged.Unsubscribe(this, &WeaponUIItem::WeaponManager_OnCurrentWeaponChanged);
}

void WeaponUIItem::SetUp(const WeaponInfo* w) {
    // The pointer is kept, not a copy: it must point to a record that outlives the card, as those
    // in WeaponManager's list do until the records are loaded again.
    weapon = w;
    if (!weapon) return;
    if (iconImage) iconImage->sprite = weapon->Icon_Current;
    const bool locked = weapon->IsLock();
    Log::Info(weapon->ID + " - LOCK - " + (locked ? "True" : "False"));
    // The lock is tested first, so a weapon that is stored as equipped but still locked is drawn
    // with its price.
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
    if (strikeText) strikeText->text = StrikeLine(*w);
}

void WeaponUIItem::OnIconButtonClicked() {
    if (!weapon) return;
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm) return;
    // The lock is read from the store at the time of the tap, so a weapon bought since the card
    // was drawn is equipped rather than offered again.
    if (weapon->IsLock()) {
        if (ShopSceneController* shop = ShopSceneController::Instance.get())
            if (BuyYesNoDialog* dialog = shop->buyYesNoDialog.get())
                dialog->Show(weapon->Price, weapon->DisplayName.empty() ? weapon->ID : weapon->DisplayName,
                             [w = weapon] {
                                 // The callback captures the record and not the card, and fetches
                                 // the manager anew, so it does not depend on this card still
                                 // existing when the buyer answers.
                                 WeaponManager* m = WeaponManager::Instance();
                                 if (!m) return;
                                 // Unlocking comes before equipping because SetCurrentWeapon
                                 // raises the change event, and the cards that answer it read the
                                 // locks from the store.
                                 m->UnlockWeapon(*w);
                                 EventLog::Emit("purchase", Json{{"kind", "weapon"},
                                                                 {"id", w->ID},
                                                                 {"price", w->Price},
                                                                 {"coins", GameInfo::COIN.Value()}});
                                 m->SetCurrentWeapon(w);
                                 Log::Info("Unlock " + w->ID);
                             });
        return;
    }
    // No redraw is needed here: the event raised by this call reaches this card too.
    wm->SetCurrentWeapon(weapon);
}

void WeaponUIItem::WeaponManager_OnCurrentWeaponChanged() {
    if (!weapon) return;
    // Here the equipped state is tested before the lock, unlike in SetUp.
    if (weapon->IsCurrent())
        ShowCurrent();
    else if (weapon->IsLock())
        ShowLock();
    else
        ShowNormal();
}
