#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class SkeletonAnimation;
class SkeletonGraphic;
struct SkinInfo;
struct WeaponInfo;

// The shop's preview fighter: idles with the equipped weapon in the worn skin, and changes the
// moment either changes.
class PlayerShop : public Behaviour {
public:
    void SetWeapon(const WeaponInfo* weapon);
    void SetSkin(const SkinInfo* skin);

    Ref<SkeletonGraphic> skeGraphic;  // the skeleton drawn as a widget
    Ref<SkeletonAnimation> skeAni;    // the skeleton drawn in the world
    bool usingUI = true;              // which of the two is shown

protected:
    void Start() override;
    void OnDestroy() override;

private:
    SkeletonAnimation* Skeleton() const;
    void WeaponManager_OnCurrentWeaponChanged();
    void SkinManager_OnSkinChanged();
    bool subscribed_ = false;
};
