/*
 * Lays out a row of cubes on random sides of the centre and hands them out nearest first. Init
 * places the row, MoveEnmies steps the cubes, AddEnemy refills the far end and GetLastEnemy pops
 * the front. The deque's order stands for distance, so new cubes go on at the back.
 */
#include "prototypes/spawn_cube_manager.h"

#include "platform/base/random.h"
#include "platform/object/game_object.h"

namespace {
int RandomSide() { return Random::value() > 0.5f ? 1 : -1; }
}  // namespace

EnemyCube* SpawnCubeManager::Spawn(Vector3 position, int side) {
    if (!enemyTemplate) return nullptr;
    GameObject* go = Instantiate(*enemyTemplate, position);
    auto* cube = go->GetComponent<EnemyCube>();
    if (!cube) return nullptr;
    cube->SetSide(side);
    enemies.push_back(cube);
    return cube;
}

void SpawnCubeManager::Init() {
    for (int i = 0; i < InitEnemyNumber; ++i) {
        const int side = RandomSide();
        Spawn({(FirstToPlayerDistance + SpawnDistance * i) * side, 0, 0}, side);
    }
}

void SpawnCubeManager::AddEnemy() {
    const int side = RandomSide();
    // With the default fields the last slot is 1.5 + 1.5 * 9 = 15 units out.
    Spawn({side * (FirstToPlayerDistance + SpawnDistance * (InitEnemyNumber - 1)), 0, 0}, side);
}

void SpawnCubeManager::MoveEnmies() {
    for (const Ref<EnemyCube>& cube : enemies)
        if (cube) cube->Move(SpawnDistance);
}

EnemyCube* SpawnCubeManager::GetLastEnemy() {
    // Entries whose cube is already gone are dropped on the way to a live one.
    while (!enemies.empty()) {
        EnemyCube* cube = enemies.front().get();
        enemies.pop_front();
        if (cube) return cube;
    }
    return nullptr;
}
