/*
 * Builds the tab's background, the coin and the total as one small tree, then leaves the number to
 * the CoinText on the total's object. The "0" is only the starting text.
 */
#include "scenes/ui_kit/coin_tab_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/image_def.h"
#include "ui/coins/coin_text.h"

namespace UiKit {
CoinTab CreateCoinTab(RectTransform* parent, const CoinTabDef& def) {
    RectTransform* tab = CreateImage(parent, {.name = def.name, .sprite = "panel_dark"});
    tab->SetAnchors(def.anchor).SetPivot(def.pivot).SetAnchoredPosition(def.at).SetSizeDelta(def.size);
    RectTransform* icon = CreateImage(tab, {.name = "coinIcon", .sprite = "coin"});
    icon->SetAnchors({0, 0.5f})
        .SetPivot({0, 0.5f})
        .SetAnchoredPosition({def.iconLeft, 0})
        .SetSizeDelta({def.iconSide, def.iconSide});
    Text* total = SceneUi::Label("coinValueText", tab, "0", def.fontSize, def.ink, TextAnchor::MiddleRight);
    // With the defaults the coin covers 14 to 96 from the left edge and the text starts at 104, so
    // they stay apart; a 330 wide tab leaves 202 for the number.
    total->rectTransform()->Stretch(def.textLeft, 0, def.textRight, 0);
    total->gameObject()->AddComponent<CoinText>();
    return {tab, total};
}
}  // namespace UiKit
