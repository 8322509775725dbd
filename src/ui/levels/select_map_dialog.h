#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class PagedScrollView;

// The level select over the battle: the adventure's maps as pages of a paged scroll view. It opens
// on the page that holds the current level, and logs each map the view comes to rest on.
class SelectMapDialog : public Behaviour {
public:
    // The page (0-based) that holds `level` with ten levels a page.
    static int PageOf(int level);

    Ref<PagedScrollView> scrollSnap;

protected:
    void Start() override;
    void Update() override;

private:
    bool viewStarted_ = false;
    int shownPage_ = -1;  // the map last logged; none yet
};
