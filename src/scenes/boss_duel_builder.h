#pragma once

class BossPlayer;
class BossSceneController;

// Adds the boss duel to the "GamePlay" scene being built: the two bosses (inactive until their
// level), the duel's panel with the boss's health and avatar, the hearts, the arrow row with its
// time bar and the perfect badge, all wired to the scene's referee and the fighter's duel part.
void BuildBossDuel(BossSceneController& referee, BossPlayer& fighter);
