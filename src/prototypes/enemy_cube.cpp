/*
 * Slides a cube sideways with a relative tween.
 */
#include "prototypes/enemy_cube.h"

#include "platform/object/game_object.h"
#include "platform/time/tweens.h"

void EnemyCube::SetSide(int side) { side_ = side; }

// Side 1 and distance 2 move x by -2; side 0 moves nothing.
void EnemyCube::Move(float distance) { DOMoveX(transform(), -side_ * distance, MoveTime).SetRelative(); }
