#include "core/text_size.h"

#include "core/store_keys.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/ui/text.h"

namespace TextSize {
int Percent() {
    const int stored = PrefStore::GetInt(StoreKeys::TextSize, 100);
    for (int s : Sizes)
        if (s == stored) return s;
    return 100;
}

void Set(int percent) {
    PrefStore::SetInt(StoreKeys::TextSize, percent);
    Apply();
}

int Next(int percent) {
    const int count = static_cast<int>(sizeof(Sizes) / sizeof(Sizes[0]));
    for (int i = 0; i < count; ++i)
        if (Sizes[i] == percent) return Sizes[(i + 1) % count];
    return Sizes[0];
}

void Apply() { Text::SetGlobalScale(static_cast<float>(Percent()) / 100.0f); }
}  // namespace TextSize

namespace {
// Before the first scene is built, so its first frame is drawn at the player's size.
static const StartupHook applyTextSize(40, [] { TextSize::Apply(); });
}  // namespace
