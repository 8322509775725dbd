/*
 * Maps health onto an image's fill, held within 0..1; a zero maximum leaves the fill unchanged.
 */
#include "boss/boss_health_bar.h"

#include <algorithm>

#include "platform/ui/image.h"

void BossHealthBar::SetHealth(float health, float HealthMax) {
    if (!foregroundImage || HealthMax == 0) return;
    foregroundImage->fillAmount = std::clamp(health / HealthMax, 0.f, 1.f);
}
