#pragma once

// The state an arrow of the duel's sequence shows.
enum class WaveButtonType { None = 0, Normal = 1, Correct = 2, Fail = 3 };
