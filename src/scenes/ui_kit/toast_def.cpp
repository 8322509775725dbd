/*
 * Creates a canvas, a strip on it and an empty text in the strip, then puts the Toast on the strip
 * and links it to that text.
 */
#include "scenes/ui_kit/toast_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/image_def.h"
#include "ui/toast.h"

namespace UiKit {
Toast* CreateToast(const ToastDef& def) {
    Canvas* canvas = Canvas::Create("ToastCanvas", def.canvasOrder);
    RectTransform* strip =
        CreateImage(canvas->rectTransform(),
                    {.name = def.name, .sprite = "rounded", .color = Color::Hex(0x1B2233, 0.92f), .hits = false});
    // By default the strip's centre is 170 above the bottom edge and its height 110, so it covers
    // 115 to 225.
    strip->SetAnchors({0.5f, 0}).SetAnchoredPosition({0, def.fromBottom}).SetSizeDelta(def.size);
    Text* line = SceneUi::Label("line", strip, "", def.fontSize, def.ink);
    line->rectTransform()->Stretch(30, 0, 30, 0);
    auto* toast = strip->gameObject()->AddComponent<Toast>();
    toast->line = line;
    return toast;
}
}  // namespace UiKit
