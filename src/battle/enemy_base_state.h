#pragma once

// What a street enemy is doing. Idle and Dead are final within an attempt.
enum class EnemyBaseState : int { Idle = 0, Running = 1, BeHit = 2, Trigger = 3, Attacking = 4, Dead = 5 };
