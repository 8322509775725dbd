/*
 * Connects the tab buttons and switches pages: a click records its index in currentIndex, and
 * ShowTab walks the pages, turning each on or off by comparing it with that index.
 */
#include "shop/tab_shop_controller.h"

#include <string>

#include "platform/base/log.h"
#include "platform/ui/button.h"

void TabShopController::Awake() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* b = buttons[i].get()) {
            // A fresh copy for each button, captured by value, so button 2 still passes 2 after
            // the loop has ended.
            const int index = static_cast<int>(i);
            b->onClick.Subscribe(this, [this, index] { OnClick(index); });
        }
    ShowTab(currentIndex);
}

void TabShopController::OnClick(int i) {
    // Index 3 matches no page, so letting it through would hide all three.
    if (i == MaxTabs) return;
    Log::Info("OnClicked: " + std::to_string(i));
    currentIndex = i;
    ShowTab(i);
}

void TabShopController::ShowTab(int index) {
    // Stops at the shorter of MaxTabs and the page list; the highlights are bounded separately, so
    // that list may be shorter still.
    for (int i = 0; i < MaxTabs && i < static_cast<int>(tabs.size()); ++i) {
        const bool shown = i == index;
        if (GameObject* tab = tabs[static_cast<size_t>(i)].get()) tab->SetActive(shown);
        if (static_cast<size_t>(i) < activeButtonObjects.size())
            if (GameObject* lit = activeButtonObjects[static_cast<size_t>(i)].get()) lit->SetActive(shown);
    }
}
