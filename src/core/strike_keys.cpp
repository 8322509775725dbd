/*
 * Keeps a key name in the store for each side, -1 for left and 1 for right, and hands the resolved
 * keys to Input. Set ends with Apply, which also runs at start-up.
 */
#include "core/strike_keys.h"

#include <string>

#include "core/store_keys.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"

namespace {
const char* StoreKeyOf(int side) { return side == -1 ? StoreKeys::StrikeKeyLeft : StoreKeys::StrikeKeyRight; }
KeyCode DefaultOf(int side) { return side == -1 ? KeyCode::LeftArrow : KeyCode::RightArrow; }
}  // namespace

namespace StrikeKeys {
KeyCode Key(int side) {
    const std::string stored = PrefStore::GetString(StoreKeyOf(side), "");
    const std::optional<KeyCode> key = Input::KeyFromName(stored);
    // A damaged or foreign name falls back to the arrow, as does a key a strike may not have.
    return key && Allowed(*key) ? *key : DefaultOf(side);
}

void Set(int side, KeyCode key) {
    if (!Allowed(key)) return;
    const KeyCode other = Key(-side);
    // Taking the other side's key swaps the two: from the default arrows, Set(-1, RightArrow)
    // stores LeftArrow for the right, then RightArrow for the left. This write comes first, while
    // Key(side) still gives the old key.
    if (other == key) PrefStore::SetString(StoreKeyOf(-side), Input::KeyName(Key(side)));
    PrefStore::SetString(StoreKeyOf(side), Input::KeyName(key));
    Apply();
}

bool Allowed(KeyCode key) {
    switch (key) {
        case KeyCode::None:
        case KeyCode::Count:
        case KeyCode::Escape:
        case KeyCode::Return:
        case KeyCode::F11:
        case KeyCode::Alpha1:
        case KeyCode::Alpha2:
        case KeyCode::Alpha3:
            return false;
        default:
            return true;
    }
}

void Apply() {
    Input::SetSideKey(-1, Key(-1));
    Input::SetSideKey(1, Key(1));
}
}  // namespace StrikeKeys

namespace {
static const StartupHook applyStrikeKeys(40, [] { StrikeKeys::Apply(); });
}  // namespace
