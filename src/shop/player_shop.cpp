/*
 * Dresses the shop's preview figure in the current weapon and skin. Start applies both once and
 * subscribes to the managers' change events; those carry no value, so each handler asks its
 * manager for the current choice again.
 */
#include "shop/player_shop.h"

#include "platform/animation/animation_state.h"
#include "platform/animation/skeleton_graphic.h"
#include "shop/skin_manager.h"
#include "shop/weapon_manager.h"

SkeletonAnimation* PlayerShop::Skeleton() const {
    // The cast gives both branches one type, so the rest of the class need not know which kind of
    // skeleton is in use.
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
    // The events are static and outlive this object, so its handlers must be removed; if Start
    // never ran there are none.
    if (!subscribed_) return;
    WeaponManager::OnCurrentWeaponChanged.Unsubscribe(this, &PlayerShop::WeaponManager_OnCurrentWeaponChanged);
    SkinManager::OnSkinChanged.Unsubscribe(this, &PlayerShop::SkinManager_OnSkinChanged);
}

void PlayerShop::SetWeapon(const WeaponInfo* weapon) {
    SkeletonAnimation* ske = Skeleton();
    // Without an animation state there is nothing to play on yet, so the call does nothing.
    if (!weapon || !ske || !ske->state()) return;
    // Loops the weapon's idle on track 0, replacing the previous weapon's.
    ske->state()->SetAnimation(0, weapon->Animations.Idle, true);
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
