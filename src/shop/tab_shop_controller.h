#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class Button;

// The shop's tab strip: button i shows page i and lights its highlight, hiding the others. At most
// three pages take part; a fourth button does nothing.
class TabShopController : public Behaviour {
public:
    static constexpr int MaxTabs = 3;

    void OnClick(int i);
    void ShowTab(int index);

    int currentIndex = 0;  // the page shown first; authored
    std::vector<Ref<GameObject>> tabs;
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<GameObject>> activeButtonObjects;  // the lit look of each tab button

protected:
    void Awake() override;
};
