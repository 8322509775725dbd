/*
 * Builds a disc that ignores the pointer and a label inside it, so moving or hiding the disc takes
 * its text along.
 */
#include "scenes/ui_kit/badge_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/image_def.h"

namespace UiKit {
Badge CreateBadge(RectTransform* parent, const BadgeDef& def) {
    RectTransform* badge =
        CreateImage(parent, {.name = def.name, .sprite = "round", .color = def.color, .hits = false});
    badge->SetAnchors(def.anchor).SetAnchoredPosition(def.at).SetSizeDelta({def.side, def.side});
    // Label raises small sizes to the readable minimum, so the default 28 is drawn at 29.
    Text* label = SceneUi::Label(def.labelName, badge, def.text, def.fontSize, Color::white());
    if (!def.active) badge->gameObject()->SetActive(false);
    return {badge, label};
}
}  // namespace UiKit
