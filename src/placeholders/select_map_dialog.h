#pragma once
#include "platform/object/behaviour.h"

// The level select shown over the battle when it is entered from the main menu. Not built yet:
// its object is shown and hidden, and choosing a level is not possible.
class SelectMapDialog : public Behaviour {};
