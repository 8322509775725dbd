/*
 * Builds two lines at the same height on the card, one for the single amount and one for the
 * doubled, and returns their objects and texts for a dialog to fill. Neither line is hidden here,
 * so choosing which one shows is up to the holder of the row.
 */
#include "scenes/ui_kit/reward_row_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"

namespace UiKit {
using SceneUi::Img;
using SceneUi::Label;

namespace {
// A line of the row, `width` wide, with its coin at `coinX` from the line's left edge.
RectTransform* CoinLine(const char* name, RectTransform* card, float y, float width, float coinX, float coinSide) {
    RectTransform* line = RectTransform::Create(name, card);
    line->SetAnchoredPosition({0, y}).SetSizeDelta({width, 130});
    RectTransform* coin = Img("coin", line, "coin");
    coin->SetAnchors({0, 0.5f}).SetAnchoredPosition({coinX, 0}).SetSizeDelta({coinSide, coinSide});
    return line;
}
}  // namespace

RewardRow CreateRewardRow(RectTransform* card, const RewardRowDef& def) {
    RectTransform* last = CoinLine("LastObj", card, def.y, 560, 70, 110);
    Text* amount = Label("coinText", last, "0", 96, def.ink, TextAnchor::MiddleLeft);
    // The coin, 110 wide and centred at 70, ends at 125, so the amount starts clear of it at 150.
    amount->rectTransform()->Stretch(150, 0, 0, 0);

    // Columns: coin, the single amount, "x2 =", the doubled total.
    RectTransform* doubled = CoinLine("DoubleObj", card, def.y, 780, 55, 100);
    // The insets cut the 780 wide line into columns that must not overlap: the coin ends at 105,
    // the single amount has 120 to 320, "x2 =" 320 to 460, and the total runs from 475 to the end.
    // Changing the width or one inset means working out the others again.
    Text* single = Label("lastCoinTxt", doubled, "0", 50, def.muted, TextAnchor::MiddleLeft);
    single->rectTransform()->Stretch(120, 0, 460, 0);
    Text* times = Label("times", doubled, "x2 =", 50, def.muted);
    times->rectTransform()->Stretch(320, 0, 320, 0);
    Text* total = Label("DoubleCoinTxt", doubled, "0", 88, def.ink, TextAnchor::MiddleLeft);
    total->rectTransform()->Stretch(475, 0, 0, 0);
    return {last->gameObject(), doubled->gameObject(), amount, single, total};
}
}  // namespace UiKit
