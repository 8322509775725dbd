#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class PlayerAnimation;
class SkeletonAnimation;

// A display figure wearing the worn skin and playing one looped animation (menus, shop).
class PlayerDecorator : public Behaviour {
public:
    void SetSkin();
    void SetAnimation(const std::string& aniName, bool isLoop);

    Ref<SkeletonAnimation> playerSkeAni;
    std::string aniName;  // authored figure animation
    Ref<PlayerAnimation> playerAni;
    Ref<GameObject> shadow;

protected:
    void Start() override;
};
