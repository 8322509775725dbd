/*
 * Dresses the figure in the current skin on Start, then shows its shadow and loops the authored
 * animation.
 */
#include "battle/player_decorator.h"

#include "platform/animation/skeleton_animation.h"
#include "shop/skin_info.h"
#include "shop/skin_manager.h"

void PlayerDecorator::Start() {
    SetSkin();
    if (shadow) shadow->SetActive(true);
    SetAnimation(aniName, true);
}

void PlayerDecorator::SetSkin() {
    SkinManager* sm = SkinManager::Instance();
    const SkinInfo* skin = sm ? sm->CurrentSkin() : nullptr;
    if (skin && playerSkeAni) playerSkeAni->SetSkin(skin->SkinName);
}

void PlayerDecorator::SetAnimation(const std::string& name, bool isLoop) {
    // An empty name leaves the current animation as it is.
    if (playerSkeAni && playerSkeAni->state() && !name.empty()) playerSkeAni->state()->SetAnimation(0, name, isLoop);
}
