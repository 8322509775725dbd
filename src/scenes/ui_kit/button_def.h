#pragma once
#include <string>

#include "platform/base/math.h"

class Button;
class RectTransform;

namespace UiKit {
// A raised key: its drawing, an icon at the left of a caption, or the icon alone in the middle, or
// the caption alone. Icon and caption are sized by the key's height, so one look serves every size.
struct ButtonDef {
    std::string name{};
    std::string sprite = "button_blue";
    std::string icon{};     // empty: no icon
    std::string caption{};  // empty: the icon alone, centred
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 at{0, 0};           // canvas units from the anchor
    Vector2 size{130, 130};     // canvas units
    float iconScale = 0.52f;    // the icon's side, a share of the key's height
    float iconRaise = 0.06f;    // the icon sits this share of the height above the middle
    float iconInset = -1;       // canvas units; when 0 or more the icon fills the key but this margin
    float captionScale = 0.3f;  // the caption's font size, a share of the height
    float captionTop = -0.12f;  // the caption's top inset, a share of the height (below 0: above the key)
    bool clickCue = false;      // plays the click cue; it hears the click before the key's own listeners
};
Button* CreateButton(RectTransform* parent, const ButtonDef& def);
}  // namespace UiKit
