/*
 * Awake lines the shadow up with the character and hides it; Update counts game time, shows it
 * once the delay has passed, and from then on copies the bone's x each frame while the shadow's
 * own y and z stay.
 */
#include "battle/scenery/shadow_contrller.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/object/transform.h"
#include "platform/time/time.h"

void ShadowContrller::Awake() {
    skeAni = gameObject()->GetComponent<SkeletonAnimation>();
    if (shadowGo) {
        const Vector3 p = shadowGo->transform().position();
        shadowGo->transform().SetPosition({transform().position().x, p.y, p.z});
        shadowGo->SetActive(false);
    }
    shadowCount = 0;
}

void ShadowContrller::Update() {
    shadowCount += Time::deltaTime();
    // At exactly shadowAppearTime the shadow is still hidden.
    if (shadowCount <= shadowAppearTime || !shadowGo) return;
    if (!shadowGo->activeSelf()) shadowGo->SetActive(true);
    if (skeAni && skeAni->FindBone(shadowBone)) {
        const Vector3 bone = skeAni->GetBoneWorldPosition(shadowBone);
        const Vector3 p = shadowGo->transform().position();
        shadowGo->transform().SetPosition({bone.x, p.y, p.z});
    }
}
