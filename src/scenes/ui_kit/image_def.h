#pragma once
#include <string>

#include "platform/base/math.h"

class RectTransform;

namespace UiKit {
// A picture widget: an art library drawing, tinted, that either catches the pointer or lets it
// through to whatever lies under it (decorations on keys, badges, drag pictures).
struct ImageDef {
    std::string name{};
    std::string sprite{};  // art library drawing; empty draws a panel
    Color color = Color::white();
    bool hits = true;  // false: the pointer passes through
};
RectTransform* CreateImage(RectTransform* parent, const ImageDef& def);
}  // namespace UiKit
