#pragma once
#include <string>

class BossController;
class BossPlayer;
class WaveUI;

// What keeps a boss duel from being played, told as one error line: a figure whose skeleton did
// not load or lacks an animation the duel plays on it (it would never appear, strike or fall), or
// arrow settings that did not load. Empty when the duel can be played. Both referees ask it before
// the boss appears and end the duel lost when it names a fault, since the duel could never end.
std::string DuelFault(BossController* boss, BossPlayer* player, const WaveUI* panel);
