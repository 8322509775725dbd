/*
 * Feeds enemies into the duel and keeps them in one list per side. Supply waits, draws a side and
 * calls CreateEnmeyWithInfo, which takes an object from the type's pool, starts its run and
 * appends it to its side's list. The fighter finds targets through GetFrontEnemy, and a killed
 * enemy leaves through RemoveEnemy.
 */
#include "prototypes/stick_enemy_manager.h"

#include <algorithm>

#include "platform/base/random.h"
#include "platform/object/game_object.h"
#include "prototypes/pooling.h"

namespace StickDuel {

void StickEnemyManager::Start() { StartRoutine(Supply()); }

Routine StickEnemyManager::Supply() {
    for (int i = 0; i < SupplyCount; ++i) {
        // The wait comes before the enemy, so the first arrives after about 1.5 s and the
        // thirtieth after about 45 s.
        co_await Seconds(SupplyPause);
        CreateEnmeyWithInfo(StickEnemy::StickEnemyType::Enemy01, Random::value() > 0.5f ? 1 : -1, SupplySpeed);
    }
}

StickEnemy* StickEnemyManager::CreateEnmeyWithInfo(StickEnemy::StickEnemyType type, int side, float moveSpeed) {
    StickEnemy* enemy = CreateEnemy(type);
    if (!enemy) return nullptr;
    // Side -1 goes to the left list and any other value to the right, the same test as in
    // GetFrontEnemy.
    enemy->Init(side, moveSpeed);
    (side == -1 ? leftEnemies : rightEnemies).push_back(enemy);
    return enemy;
}

StickEnemy* StickEnemyManager::CreateEnemy(StickEnemy::StickEnemyType type) {
    Pooling* pool = type == StickEnemy::StickEnemyType::Enemy01   ? Enemy01Pooling
                    : type == StickEnemy::StickEnemyType::Enemy02 ? Enemy02Pooling
                                                                  : Enemy03Pooling;
    GameObject* go = pool ? pool->GetPooledObject() : nullptr;
    return go ? go->GetComponent<StickEnemy>() : nullptr;
}

StickEnemy* StickEnemyManager::GetFrontEnemy(int side) const {
    const auto& list = side == -1 ? leftEnemies : rightEnemies;
    return list.empty() ? nullptr : list.front().get();
}

void StickEnemyManager::RemoveEnemy(StickEnemy* enemy) {
    for (auto* list : {&leftEnemies, &rightEnemies}) {
        auto it =
            std::find_if(list->begin(), list->end(), [enemy](const Ref<StickEnemy>& e) { return e.get() == enemy; });
        if (it != list->end()) {
            // Erasing keeps the order of the rest, so the front is still the oldest.
            list->erase(it);
            return;
        }
    }
}

void StickEnemyManager::PauseEnemies() {
    for (auto* list : {&leftEnemies, &rightEnemies})
        for (const Ref<StickEnemy>& e : *list)
            if (e) e->Pause();
}

}  // namespace StickDuel
