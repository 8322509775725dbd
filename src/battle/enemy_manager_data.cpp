#include "battle/enemy_manager_data.h"

#include "platform/object/game_object.h"

void EnemyManagerData::ResetValue() {
    enemiesChars.clear();
    enemyChars.clear();
    EnemiesCount = 0;
    killedEnemies = 0;
    waveIndex = 0;
    enemyInWaveNumber = 0;
    gameCount = 0;
}

void EnemyManagerData::Start() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

EnemyManagerData* EnemyManagerData::GetOrCreate() {
    if (Instance) return Instance.get();
    GameObject* go = GameObject::Create("EnemyManagerData");
    auto* data = go->AddComponent<EnemyManagerData>();
    // Claimed at once rather than at Start, so the scene that needed it can use it this frame.
    Instance = data;
    DontDestroyOnLoad(go);
    return data;
}
