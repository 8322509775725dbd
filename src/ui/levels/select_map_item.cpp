/*
 * Numbers the level items of one map page by their place under the grid and has each draw itself
 * through LevelUIItem::Setup, then switches on the marker of the current level.
 */
#include "ui/levels/select_map_item.h"

#include "core/level_manager.h"
#include "platform/object/game_object.h"
#include "ui/levels/level_uiitem.h"

void SelectMapItem::Awake() {
    if (growGo) growGo->gameObject()->SetActive(false);
    if (!levelGrid) return;
    const auto& items = levelGrid->children();
    for (size_t k = 0; k < items.size(); ++k) {
        GameObject* child = items[k]->gameObject();
        auto* item = child->GetComponent<LevelUIItem>();
        if (!item) continue;
        // With StartLevel 2 the first child is level 21 and the tenth is level 30. A child without
        // a LevelUIItem is skipped but still uses up its number.
        const int level = StartLevel * 10 + static_cast<int>(k) + 1;
        item->Setup(level);
        const auto& parts = child->transform().children();
        // The item's fourth child marks the current level.
        if (level == LevelManager::CurrentLevel() && parts.size() > 3) parts[3]->gameObject()->SetActive(true);
    }
}
