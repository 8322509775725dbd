#pragma once
#include "battle/enemy_base.h"

// The plain street thug (code 0): no reaction of its own to a hit; it dies when its health is gone.
class Enemy01 : public EnemyBase {
public:
    void TakeDamage() override;
    int Kind() const override { return 0; }
};
