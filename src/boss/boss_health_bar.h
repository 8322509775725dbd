#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Image;

// A boss's health as the share of a filled image.
class BossHealthBar : public Behaviour {
public:
    void SetHealth(float health, float HealthMax);

    Ref<Image> foregroundImage;
};
