#pragma once
#include <string>

#include "platform/base/math.h"

class RectTransform;
class Text;

namespace UiKit {
// A round mark on a widget's corner with a short text (a count, "!"), that lets taps through to
// the widget under it.
struct BadgeDef {
    std::string name = "badge";
    std::string labelName = "numberText";
    std::string text{};
    Vector2 anchor{1, 1};  // the corner of the parent it sits on
    Vector2 at{0, 0};      // canvas units from that corner
    float side = 52;       // canvas units
    float fontSize = 28;
    Color color = Color::Hex(0xE63946);
    bool active = true;  // false: hidden until something has news
};
struct Badge {
    RectTransform* rt;
    Text* label;
};
Badge CreateBadge(RectTransform* parent, const BadgeDef& def);
}  // namespace UiKit
