#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class SkeletonAnimation;
class SkeletonGraphic;
struct SkinInfo;
struct WeaponInfo;

// The shop's preview fighter: idles with the equipped weapon in the worn skin, and changes the
// moment either changes. Drawn as a widget, it stands where its whole drawing, a long weapon held
// out included, lies inside its parent's rectangle.
class PlayerShop : public Behaviour {
public:
    void SetWeapon(const WeaponInfo* weapon);
    void SetSkin(const SkinInfo* skin);

    Ref<SkeletonGraphic> skeGraphic;  // the skeleton drawn as a widget
    Ref<SkeletonAnimation> skeAni;    // the skeleton drawn in the world
    bool usingUI = true;              // which of the two is shown
    float FitMargin = 24;             // canvas units kept free between the drawing and its column's sides

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // Moves the widget sideways until its drawing lies inside the parent's rectangle.
    void FitInColumn();
    SkeletonAnimation* Skeleton() const;
    void WeaponManager_OnCurrentWeaponChanged();
    void SkinManager_OnSkinChanged();
    bool subscribed_ = false;
    bool fitPending_ = false;  // a weapon was set: measure its pose once it is drawn
    float standX_ = 0;         // the authored local x, from which every fit starts
    bool standKnown_ = false;
};
