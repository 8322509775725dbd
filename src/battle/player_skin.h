#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class SkeletonAnimation;

// Dresses the fighter's skeleton in the worn skin.
class PlayerSkin : public Behaviour {
public:
    static inline Ref<PlayerSkin> Instance;

    void SetSkin(const std::string& skinName);

    Ref<SkeletonAnimation> skeAni;

protected:
    void Awake() override;
    void Start() override;
};
