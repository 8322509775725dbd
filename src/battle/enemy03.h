#pragma once
#include <string>

#include "battle/enemy_base.h"

// The acrobat (code 2): a hit that leaves it standing makes it leap over the fighter and reappear
// 3.5 units away on the other side, and an event of its reappearing animation makes it strike.
class Enemy03 : public EnemyBase {
public:
    void TakeDamage() override;
    void EventCallBack(const std::string& eventName) override;
    int Kind() const override { return 2; }

    std::string BeHitName;
    std::string AppearName;         // reappearing animation
    std::string AttackPlayerEvent;  // event of AppearName at which it strikes

protected:
    void CompleAnimationCallBack(const std::string& aniName) override;
};
