#pragma once
#include "platform/object/behaviour.h"

// The fighter of the boss duel. Not built yet; the level flow only switches it on and off.
class BossPlayer : public Behaviour {};
