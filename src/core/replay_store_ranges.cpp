// The game's own ranges for the store entries a replay starts from: a run whose store holds a
// level past the adventure's last could not have been played, and is refused rather than played
// with the level clamped into a different run.
#include "core/level_manager.h"
#include "core/store_keys.h"
#include "platform/replay/replay_store_rules.h"

namespace {
const ReplayStoreRule currentLevel(StoreKeys::CurrentLevel, 1, LevelManager::MaxLevel);
const ReplayStoreRule choiceLevel(StoreKeys::ChoiceLevel, 1, LevelManager::MaxLevel);
const ReplayStoreRule winCount(StoreKeys::WinCount, 0, 1 << 30);
const ReplayStoreRule killEnemies(StoreKeys::KillEnemies, 0, 1 << 30);
}  // namespace
