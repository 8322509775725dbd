#pragma once

namespace Qarvel::Patterns {

// The events of the global bus. Only EnemyDead is posted (by a dying enemy, with itself as the
// parameter); the values are fixed.
enum class EventID : int {
    GameOver = 0,
    GamePause = 1,
    GameStart = 2,
    EnemyDead = 3,
};

}  // namespace Qarvel::Patterns
