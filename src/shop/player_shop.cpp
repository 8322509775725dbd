/*
 * Weapon and skin changes arrive as static events, and each handler reads the current record again
 * from its manager and applies it to whichever skeleton usingUI selects. Setting a weapon on the
 * widget also marks a fit as pending. LateUpdate spends that mark once, and FitInColumn then
 * measures the drawn pose and moves the widget sideways. Start must run before any event can reach
 * the preview, and OnDestroy undoes its subscriptions.
 */
#include "shop/player_shop.h"

#include <algorithm>

#include "platform/animation/animation_state.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "shop/skin_manager.h"
#include "shop/weapon_manager.h"

SkeletonAnimation* PlayerShop::Skeleton() const {
    return usingUI ? static_cast<SkeletonAnimation*>(skeGraphic.get()) : skeAni.get();
}

void PlayerShop::Start() {
    if (WeaponManager* wm = WeaponManager::Instance()) SetWeapon(wm->CurrentWeapon());
    WeaponManager::OnCurrentWeaponChanged.Subscribe(this, &PlayerShop::WeaponManager_OnCurrentWeaponChanged);
    SkinManager::OnSkinChanged.Subscribe(this, &PlayerShop::SkinManager_OnSkinChanged);
    subscribed_ = true;
    if (SkinManager* sm = SkinManager::Instance()) SetSkin(sm->CurrentSkin());
}

void PlayerShop::OnDestroy() {
    // Start may not have run before destruction, in which case there is nothing to unsubscribe.
    if (!subscribed_) return;
    WeaponManager::OnCurrentWeaponChanged.Unsubscribe(this, &PlayerShop::WeaponManager_OnCurrentWeaponChanged);
    SkinManager::OnSkinChanged.Unsubscribe(this, &PlayerShop::SkinManager_OnSkinChanged);
}

void PlayerShop::SetWeapon(const WeaponInfo* weapon) {
    SkeletonAnimation* ske = Skeleton();
    // A null weapon or a skeleton without a state leaves the running animation and the pending fit
    // as they were.
    if (!weapon || !ske || !ske->state()) return;
    ske->state()->SetAnimation(0, weapon->Animations.Idle, true);
    fitPending_ = usingUI;
}

void PlayerShop::LateUpdate() {
    if (!fitPending_) return;
    fitPending_ = false;
    FitInColumn();
}

void PlayerShop::FitInColumn() {
    SkeletonAnimation* ske = Skeleton();
    auto* self = GetComponent<RectTransform>();
    RectTransform* column = self ? self->parentRect() : nullptr;
    if (!ske || !column) return;
    if (!standKnown_) {
        // Taken once, before the first shift, since later the position already includes one.
        standX_ = self->anchoredPosition().x;
        standKnown_ = true;
    }
    Vector2 at = self->anchoredPosition();
    // Measuring from the authored x keeps the shift of the previous weapon out of the new one.
    self->SetAnchoredPosition({standX_, at.y});
    DrawList list;
    ske->Draw(list);
    float lo = 1e9f, hi = -1e9f;
    for (const DrawCommand& c : list.commands())
        for (Vector2 p : c.points) {
            // A circle's points are centres, so its radius widens the extent on both sides.
            const float r = c.kind == DrawCommand::Kind::Circle ? c.radius : 0;
            lo = std::min(lo, p.x - r);
            hi = std::max(hi, p.x + r);
        }
    // Still crossed means nothing was drawn, and the widget stays at standX_.
    if (lo > hi) return;
    const Rect box = column->canvasRect();
    const float left = box.x + FitMargin, right = box.x + box.width - FitMargin;
    float shift = 0;
    // With a column from 0 to 400 and a margin of 24, the bounds are 24 and 376. A drawing from
    // 100 to 420 fits that width but passes the right bound, so it moves by 376 - 420 = -44.
    if (hi - lo > right - left)
        shift = (left + right) / 2 - (lo + hi) / 2;  // too wide for the column: centred
    else if (lo < left)
        shift = left - lo;
    else if (hi > right)
        shift = right - hi;
    self->SetAnchoredPosition({standX_ + shift, at.y});
}

void PlayerShop::SetSkin(const SkinInfo* skin) {
    SkeletonAnimation* ske = Skeleton();
    if (skin && ske) ske->SetSkin(skin->SkinName);
}

void PlayerShop::WeaponManager_OnCurrentWeaponChanged() {
    if (WeaponManager* wm = WeaponManager::Instance()) SetWeapon(wm->CurrentWeapon());
}

void PlayerShop::SkinManager_OnSkinChanged() {
    if (SkinManager* sm = SkinManager::Instance()) SetSkin(sm->CurrentSkin());
}
