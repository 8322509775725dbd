#include "ui/levels/select_map_dialog.h"

#include <cmath>

#include "core/level_manager.h"
#include "platform/base/event_log.h"
#include "platform/ui/scroll_view.h"

int SelectMapDialog::PageOf(int level) { return level < 1 ? 0 : (level - 1) / 10; }

void SelectMapDialog::Start() {
    // The page holding the current level (level 10 is on the first page, with levels 1 to 9); the
    // view clamps it to its pages and applies it at the end of its first frame.
    const int page = PageOf(LevelManager::CurrentLevel());
    if (scrollSnap) scrollSnap->startingPage = page;
}

void SelectMapDialog::Update() {
    // What is logged is the map the view shows, read from where its pages stand once they are at
    // rest: the opening page, and every page a swipe or an arrow button turns to.
    if (!scrollSnap) {
        if (shownPage_ < 0) EventLog::Emit("level_select", {{"page", shownPage_ = 0}});
        return;
    }
    if (!viewStarted_) {
        viewStarted_ = true;  // the view lays out its starting page after this frame's updates
        return;
    }
    if (scrollSnap->isSnapping()) return;
    const float at = scrollSnap->scrollPosition();
    const int page = static_cast<int>(std::lround(at));
    if (std::fabs(at - static_cast<float>(page)) > 0.01f || page == shownPage_) return;
    shownPage_ = page;
    EventLog::Emit("level_select", {{"page", page}});
}
