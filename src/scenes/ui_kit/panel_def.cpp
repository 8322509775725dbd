/*
 * Builds the shade first and hangs the card on it, then the ribbon on the card and the title on
 * the ribbon. Since all of it lies under the shade, switching that one object shows or hides the
 * whole dialog.
 */
#include "scenes/ui_kit/panel_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/image_def.h"

namespace UiKit {
Panel CreatePanel(RectTransform* parent, const PanelDef& def) {
    RectTransform* root = CreateImage(parent, {.name = def.name, .sprite = "white", .color = def.shade});
    root->Stretch();
    RectTransform* card = CreateImage(root, {.name = "card", .sprite = "panel"});
    card->SetSizeDelta(def.cardSize);
    if (!def.title.empty()) {
        RectTransform* ribbon = CreateImage(card, {.name = "ribbon", .sprite = "ribbon", .hits = false});
        // Anchored to the card's top edge and raised by 10, at 0.86 of the card's width: 653.6 for
        // the default 760.
        ribbon->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, 10}).SetSizeDelta(
            {def.cardSize.x * 0.86f, def.ribbonHeight});
        SceneUi::Label("title", ribbon, def.title, def.titleSize, Color::white())
            ->rectTransform()
            ->Stretch(0, 30, 0, 0);
    }
    if (!def.active) root->gameObject()->SetActive(false);
    return {root, card};
}
}  // namespace UiKit
