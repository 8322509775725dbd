/*
 * Blackens the skeleton on request and fades it to transparent after a hold.
 */
#include "battle/enemy_change_color.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/object/game_object.h"
#include "platform/time/tweens.h"

void EnemyChangeColor::Start() { skeAni = GetComponent<SkeletonAnimation>(); }

void EnemyChangeColor::DeadWithColor() {
    if (!skeAni) return;
    skeAni->SetColor(Color::black());
    StartRoutine(FadeLater());
}

Routine EnemyChangeColor::FadeLater() {
    co_await Seconds(Hold);
    // Checked again because the skeleton may have gone during the wait.
    if (skeAni) DOFade(*skeAni, 0, FadeTime);
}
