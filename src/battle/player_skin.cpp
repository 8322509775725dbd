/*
 * Applies the current skin's name to the skeleton at Start; without a skin manager or a current
 * skin the skeleton keeps the look it has.
 */
#include "battle/player_skin.h"

#include "platform/animation/skeleton_animation.h"
#include "shop/skin_info.h"
#include "shop/skin_manager.h"

void PlayerSkin::Awake() {
    Instance = this;
    if (!skeAni) skeAni = GetComponent<SkeletonAnimation>();
}

void PlayerSkin::Start() {
    SkinManager* sm = SkinManager::Instance();
    if (const SkinInfo* skin = sm ? sm->CurrentSkin() : nullptr) SetSkin(skin->SkinName);
}

void PlayerSkin::SetSkin(const std::string& skinName) {
    if (skeAni) skeAni->SetSkin(skinName);
}
