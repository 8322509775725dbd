#pragma once
#include "platform/object/behaviour.h"

// Marks the endless boss scene's interface root; it carries no state of its own (the duel's panel,
// the result dialog and the run's wave tabs hang below it).
class EnlessBossUI : public Behaviour {};
