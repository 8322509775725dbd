#pragma once
#include "platform/object/behaviour.h"

// Marks the cube runner's player at the centre of the row; it does nothing itself.
class PlayerCube : public Behaviour {};
