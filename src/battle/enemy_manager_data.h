#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

// The wave bookkeeping of the level being played. It survives scene loads, so a revive (the battle
// scene loaded again) continues the interrupted wave and keeps a boss's health.
class EnemyManagerData : public Behaviour {
public:
    static inline Ref<EnemyManagerData> Instance;

    // Back to an unplayed level; isRevive and health are left alone.
    void ResetValue();

    std::vector<std::vector<char>> enemiesChars;  // every wave's type codes, index = wave number
    int EnemiesCount = 0;                         // enemies of the whole level
    int killedEnemies = 0;                        // killed in the level, revives included
    bool isRevive = false;                        // between a revive and the end of that attempt
    int waveIndex = 0;                            // next wave to create
    int enemyInWaveNumber = 0;                    // enemies of the current wave still alive
    std::vector<char> enemyChars;                 // the wave being drawn from
    int health = 0;                               // boss health kept across a revive
    int gameCount = 0;                            // revives used in the level

    // The one live instance, created (and kept across loads) when none exists yet.
    static EnemyManagerData* GetOrCreate();

protected:
    void Start() override;
};
