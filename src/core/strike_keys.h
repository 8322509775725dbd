#pragma once
#include "platform/input/input.h"

// The keys the player put the left and right strikes on (StoreKeys::StrikeKeyLeft and
// StrikeKeyRight, the arrow keys while unset). Read from the store at start-up and handed to the
// input at once when they change; a strike put on the other side's key swaps the two.
namespace StrikeKeys {
KeyCode Key(int side);  // -1 left, +1 right
void Set(int side, KeyCode key);
// Whether a strike may go on that key: not the keys with a role of their own (Escape, Enter, the
// skill slots' digits, full screen).
bool Allowed(KeyCode key);
void Apply();
}  // namespace StrikeKeys
