/*
 * Answers size queries from the loop's presenter or, without one, from a stored pair; SetSize
 * changes only that pair, so it shows no effect while a presenter is installed.
 */
#include "platform/app/screen.h"

#include "platform/app/game_loop.h"
#include "platform/app/presenter.h"

namespace {
ScreenSize fixed{1920, 1080};  // pixels; the headless default
}  // namespace

int Screen::width() {
    const Presenter* p = GameLoop::presenter();
    return p ? p->Size().width : fixed.width;
}

int Screen::height() {
    const Presenter* p = GameLoop::presenter();
    return p ? p->Size().height : fixed.height;
}

void Screen::SetSize(int w, int h) { fixed = {w, h}; }
