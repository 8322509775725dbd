#pragma once
#include <vector>

class BossController;
class BossPlayer;
class BossSceneController;
class GameObject;
class WaveUI;

// What a duel's referee is wired to: the two bosses (inactive), the arrow panel and the panel
// object that holds the boss's health, the hearts and the arrows (inactive).
struct BossDuelParts {
    std::vector<BossController*> bosses;
    WaveUI* waveUI = nullptr;
    GameObject* bossUI = nullptr;
};

// The duel's parts in the scene being built, for any mode's referee: one heart per heart the
// fighter has when this is called.
BossDuelParts BuildBossDuelParts(BossPlayer& fighter);

// Adds the boss duel to the "GamePlay" scene being built: the two bosses (inactive until their
// level), the duel's panel with the boss's health and avatar, the hearts, the arrow row with its
// time bar and the perfect badge, all wired to the scene's referee and the fighter's duel part.
void BuildBossDuel(BossSceneController& referee, BossPlayer& fighter);
