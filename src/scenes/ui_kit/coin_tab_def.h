#pragma once
#include <string>

#include "platform/base/math.h"

class RectTransform;
class Text;

namespace UiKit {
// A dark tab with the coin picture at its left and the player's coin total at its right, kept
// current by the total's CoinText.
struct CoinTabDef {
    std::string name = "coinsTab";
    Vector2 anchor{1, 1};
    Vector2 pivot{1, 1};
    Vector2 at{0, 0};        // canvas units from the anchor
    Vector2 size{330, 110};  // canvas units
    float iconLeft = 14;     // canvas units from the tab's left edge
    float iconSide = 82;
    float fontSize = 50;
    Color ink = Color::white();
    float textLeft = 104;  // the total's insets in the tab, canvas units
    float textRight = 24;
};
struct CoinTab {
    RectTransform* rt;
    Text* total;
};
CoinTab CreateCoinTab(RectTransform* parent, const CoinTabDef& def);
}  // namespace UiKit
