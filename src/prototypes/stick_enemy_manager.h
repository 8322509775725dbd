#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "prototypes/stick_enemy.h"

namespace StickDuel {

class Pooling;

// Sends the duel's enemies in from their pools (30 of them, one every 1.5 seconds, each side at
// random) and keeps each side's living enemies, oldest first.
class StickEnemyManager : public Behaviour {
public:
    static constexpr int SupplyCount = 30;
    static constexpr float SupplyPause = 1.5f;  // seconds of game time before each enemy
    static constexpr float SupplySpeed = 6;     // units a second

    StickEnemy* CreateEnmeyWithInfo(StickEnemy::StickEnemyType type, int side, float moveSpeed);
    StickEnemy* CreateEnemy(StickEnemy::StickEnemyType type);
    StickEnemy* GetFrontEnemy(int side) const;  // the oldest enemy of that side, or none
    void RemoveEnemy(StickEnemy* enemy);
    void PauseEnemies();

    Pooling* Enemy01Pooling = nullptr;
    Pooling* Enemy02Pooling = nullptr;
    Pooling* Enemy03Pooling = nullptr;
    std::vector<Ref<StickEnemy>> leftEnemies;
    std::vector<Ref<StickEnemy>> rightEnemies;

protected:
    void Start() override;

private:
    Routine Supply();
};

}  // namespace StickDuel
