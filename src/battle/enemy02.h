#pragma once
#include <string>

#include "battle/enemy_base.h"

// The brawler (code 1): a hit that leaves it standing knocks it back 4 units, and when its hit
// animation ends it strikes unless it has died first.
class Enemy02 : public EnemyBase {
public:
    static constexpr float KnockBack = 4;          // world units
    static constexpr float KnockBackTime = 0.08f;  // seconds

    void TakeDamage() override;
    int Kind() const override { return 1; }

    std::string BeHitName;  // hit animation

protected:
    void CompleAnimationCallBack(const std::string& aniName) override;
};
