#pragma once
#include <string>

#include "platform/base/math.h"

class RectTransform;

namespace UiKit {
// A full-screen shade that keeps taps off what lies under it, with a card in the middle and, when
// it has a title, a ribbon carrying the title over the card's top edge.
struct PanelDef {
    std::string name{};
    Color shade = Color(0, 0, 0, 0.6f);
    Vector2 cardSize{760, 460};  // canvas units
    std::string title{};         // empty: no ribbon
    float ribbonHeight = 170;    // canvas units
    float titleSize = 60;
    bool active = true;  // false: hidden until something opens it
};
struct Panel {
    RectTransform* root;  // the shade
    RectTransform* card;
};
Panel CreatePanel(RectTransform* parent, const PanelDef& def);
}  // namespace UiKit
