#include "battle/player_weapon_trail.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/render/trail_renderer.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

void PlayerWeaponTrail::Start() {
    WeaponManager* wm = WeaponManager::Instance();
    const WeaponInfo* weapon = wm ? wm->CurrentWeapon() : nullptr;
    if (!weapon || !weapon->UsingTrailder || !skeAni) return;
    posBone1 = skeAni->FindBone(weapon->TrailPosition1);
    posBone2 = skeAni->FindBone(weapon->TrailPosition2);
}

void PlayerWeaponTrail::LateUpdate() {
    if (!Use || !posBone1 || !posBone2 || !skeAni) return;
    if (trail) {
        trail->use = true;
        trail->emit = true;
    }
    // The blade's trail follows the weapon as drawn (the drawing may be larger than the bones).
    if (baseTransfrom) baseTransfrom->SetPosition(skeAni->BoneToDrawn(*posBone1));
    if (tipTransfrom) tipTransfrom->SetPosition(skeAni->BoneToDrawn(*posBone2));
}

void PlayerWeaponTrail::Off() {
    if (trail) {
        trail->use = false;
        trail->emit = false;
    }
    Use = false;  // otherwise the next LateUpdate would switch it straight back on
    if (GameObject* t = GameObject::Find("Trail")) t->SetActive(false);
}
