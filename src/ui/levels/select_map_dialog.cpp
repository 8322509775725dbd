#include "ui/levels/select_map_dialog.h"

#include "core/level_manager.h"
#include "platform/base/event_log.h"
#include "platform/ui/scroll_view.h"

int SelectMapDialog::PageOf(int level) { return level < 1 ? 0 : (level - 1) / 10; }

void SelectMapDialog::Start() {
    // The page holding the current level (level 10 is on the first page, with levels 1 to 9); the
    // view clamps it to its pages.
    const int page = PageOf(LevelManager::CurrentLevel());
    if (scrollSnap) scrollSnap->startingPage = page;
    const int shown = scrollSnap && scrollSnap->pageCount() > 0 ? std::min(page, scrollSnap->pageCount() - 1) : page;
    EventLog::Emit("level_select", {{"page", shown}});
}
