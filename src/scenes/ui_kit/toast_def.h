#pragma once
#include <string>

#include "platform/base/math.h"

class Toast;

namespace UiKit {
// The answer line of a scene (`Toast`): a dark rounded strip across the lower screen, on a canvas of
// its own above every other, hidden until a line is shown. It takes no taps.
struct ToastDef {
    std::string name = "toast";
    int canvasOrder = 95;     // above the scene's dialogs and covers, under the loading curtain
    Vector2 size{1300, 110};  // canvas units
    float fromBottom = 170;   // canvas units from the screen's bottom edge to the strip's centre
    float fontSize = 38;
    Color ink = Color::Hex(0xFFC83D);
};
Toast* CreateToast(const ToastDef& def = {});
}  // namespace UiKit
