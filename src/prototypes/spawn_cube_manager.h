#pragma once
#include <deque>

#include "platform/app/resources.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "prototypes/enemy_cube.h"

// Builds the cube runner's row, one cube per distance slot on a random side, and moves it up a slot
// when the nearest cube is taken.
class SpawnCubeManager : public Behaviour {
public:
    void Init();      // the first row: InitEnemyNumber cubes, slot 0 nearest
    void AddEnemy();  // a new cube at the last slot, at the end of the row
    void MoveEnmies();
    // Takes the nearest cube out of the row (none when the row is empty).
    EnemyCube* GetLastEnemy();

    const Template* enemyTemplate = nullptr;  // a cube
    float SpawnDistance = 1.5f;               // units between slots, and the step of every move
    int InitEnemyNumber = 10;
    float FirstToPlayerDistance = 1.5f;  // units from the centre to slot 0
    std::deque<Ref<EnemyCube>> enemies;  // the row, nearest first

private:
    EnemyCube* Spawn(Vector3 position, int side);
};
