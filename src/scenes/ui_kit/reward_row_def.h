#pragma once
#include "platform/base/math.h"

class GameObject;
class RectTransform;
class Text;

namespace UiKit {
// The coin line of a result dialog: the single amount ("LastObj": coin and "coinText") and, laid
// over it, the doubled one that replaces it after a watched video ("DoubleObj": coin,
// "lastCoinTxt", "x2 =", "DoubleCoinTxt").
struct RewardRowDef {
    float y = 0;  // canvas units from the card's middle
    Color ink = Color::Hex(0xC27C0E);
    Color muted = Color::Hex(0x6C6F7D);
};
struct RewardRow {
    GameObject* last;
    GameObject* doubled;
    Text* coinText;
    Text* lastCoinTxt;
    Text* doubleCoinTxt;

    // Hands the row to a result dialog's fields of the same names.
    template <class Dialog>
    void BindTo(Dialog& dialog) const {
        dialog.coinText = coinText;
        dialog.LastObj = last;
        dialog.DoubleObj = doubled;
        dialog.lastCoinTxt = lastCoinTxt;
        dialog.DoubleCoinTxt = doubleCoinTxt;
    }
};
RewardRow CreateRewardRow(RectTransform* card, const RewardRowDef& def);
}  // namespace UiKit
