/*
 * A skin card draws itself from its record and the stored lock and worn state. A tap either opens
 * the purchase dialog or asks SkinManager to wear the skin; the card does not redraw itself then,
 * but waits for OnSkinChanged. That event reaches every subscribed card, so the one worn before
 * goes back to "Select" in the same pass.
 */
#include "shop/skin_ui_item.h"

#include "core/game_info.h"
#include "platform/base/event_log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/buy_yes_no_dialog.h"
#include "shop/shop_scene_controller.h"
#include "shop/skin_info.h"
#include "shop/skin_manager.h"

void SkinUIItem::Awake() {
    SkinManager::OnSkinChanged.Subscribe(this, &SkinUIItem::SkinManager_OnSkinChanged);
    if (mainButton) mainButton->onClick.Subscribe(this, &SkinUIItem::OnIconButtonClicked);
}

// The event is static and outlives the card, so the subscription has to be removed here.
void SkinUIItem::OnDestroy() { SkinManager::OnSkinChanged.Unsubscribe(this, &SkinUIItem::SkinManager_OnSkinChanged); }

void SkinUIItem::SetUp(const SkinInfo* s) {
    skin = s;
    if (!skin) return;
    if (skinIconImage) skinIconImage->sprite = skin->Icon_Select;
    // The lock is tested first, so a locked skin shows its price even if its ID is stored as the
    // worn one.
    if (skin->IsLock())
        ShowLock();
    else if (skin->IsCurrent())
        ShowCurrent();
    else
        ShowNormal();
    DiplayInfo(skin);
}

void SkinUIItem::DiplayInfo(const SkinInfo* s) {
    if (!s) return;
    if (nameText) nameText->text = s->DisplayName;
    if (descriptionText) descriptionText->text = s->Description;
}

void SkinUIItem::OnIconButtonClicked() {
    if (!skin) return;
    SkinManager* sm = SkinManager::Instance();
    if (!sm) return;
    if (skin->IsLock()) {
        if (ShopSceneController* shop = ShopSceneController::Instance.get())
            if (BuyYesNoDialog* dialog = shop->buyYesNoDialog.get())
                dialog->Show(skin->Price, skin->DisplayName, [s = skin] {
                    // The callback runs later, so it looks up the manager again and uses the
                    // captured record rather than the card, which may be gone by then.
                    SkinManager* m = SkinManager::Instance();
                    if (!m) return;
                    // Unlocking must precede SetCurrentSkin, whose event makes the cards read
                    // IsLock again; in the other order this card would redraw as locked.
                    m->UnlockSkin(*s);
                    EventLog::Emit(
                        "purchase",
                        Json{{"kind", "skin"}, {"id", s->ID}, {"price", s->Price}, {"coins", GameInfo::COIN.Value()}});
                    m->SetCurrentSkin(s);
                });
        return;
    }
    // Returning here avoids storing the same ID again and redrawing every card.
    if (skin->IsCurrent()) return;
    sm->SetCurrentSkin(skin);
}

void SkinUIItem::SkinManager_OnSkinChanged() {
    if (!skin) return;
    if (skin->IsLock())
        ShowLock();
    else if (skin->IsCurrent())
        ShowCurrent();
    else
        ShowNormal();
}
