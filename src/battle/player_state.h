#pragma once

// What the fighter is doing.
enum class PlayerState : int { Idle = 0, Attacking = 1, Recovery = 2, Dead = 3 };
