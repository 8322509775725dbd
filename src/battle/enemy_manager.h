#pragma once
#include <vector>

#include "battle/wave_config.h"
#include "platform/app/resources.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class EnemyBase;
class BonusCash;

// Fills the street with enemies: draws every wave of the level from its WaveConfig once, releases
// the waves one after another, answers the fighter's targeting questions, and carries out the
// moment an enemy reaches the fighter (it strikes, every other enemy freezes).
class EnemyManager : public Behaviour {
public:
    static inline Ref<EnemyManager> Instance;
    static constexpr float CreatRange = 50;  // world units from the fighter to a wave's first enemy

    // Reads "Waves/WaveNN" (two digits at least).
    // False, with the error logged, when the level has no usable wave settings.
    bool LoadWave(int level);
    // Draws every wave's composition, or after a revive steps back to the interrupted wave.
    void GenerateWaves();
    void CreateWave();
    void CreatEndlessWave(int Wave);  // Wave counts from 1
    // Run speed of an adventure wave: level, wave index from 0 and the wave's offset in [-2, 2).
    static float WaveSpeed(int level, int waveIndex, int offset) {
        return 16 + 0.15f * static_cast<float>(level) + 0.5f * static_cast<float>(waveIndex) +
               static_cast<float>(offset);
    }
    // Creates one enemy of type code '0', '1' or '2' on `side` (-1/+1) at `startDistance` units.
    EnemyBase* CreateEnemy(char Type, int side, float startDistance);

    // Nearest live enemy on a side: the right list for +1, the left list for anything else.
    EnemyBase* GetFrontEnemy(int side) const;
    static EnemyBase* GetNearestEnemy(const std::vector<Ref<EnemyBase>>& list);
    // |enemy x - fighter hip x|, world units.
    static float DistanceToPlayer(const EnemyBase* enemy);
    // The same distance from a fighter hip x read once (null when there is no fighter), for several
    // distances in a row while the fighter stays where it is.
    static float DistanceToPlayer(const EnemyBase* enemy, const float* fighterX);
    static bool FighterX(float& x);

    void RemoveEnemy(EnemyBase* enemy);
    void StopAllEnemies();
    void ResumeAllEnemies();
    void EnemyAttack(EnemyBase* enemy);
    void Enemy03Attack2(EnemyBase* enemy);
    void ReflectEnemy(EnemyBase* enemy);
    bool IsEnemyCleared() const { return leftEnemies.empty() && rightEnemies.empty(); }

    void OnEnemyDead(Object* enemy);

    bool isStopEnemies = false;  // running enemies hold still while set (the tutorial)
    bool isFrozen = false;       // a Freeze skill holds every enemy still standing, whatever it does
    const Template* enemyD1Template = nullptr;
    const Template* enemyD2Template = nullptr;
    const Template* enemyD3Template = nullptr;
    std::vector<Ref<EnemyBase>> leftEnemies;  // live enemies by side, in spawn order
    std::vector<Ref<EnemyBase>> rightEnemies;
    WaveConfig waveConfig;
    Ref<BonusCash> bonusCash;
    int EnemyNumber = 0;  // authored kill count that also wins the level; 0 = only the last wave does

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SpawnFromChars(int count, float spacing, float speed);
};
