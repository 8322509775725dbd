#include "scenes/ui_kit/reward_row_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"

namespace UiKit {
using SceneUi::Img;
using SceneUi::Label;

RewardRow CreateRewardRow(RectTransform* card, const RewardRowDef& def) {
    RectTransform* last = RectTransform::Create("LastObj", card);
    last->SetAnchoredPosition({0, def.y}).SetSizeDelta({560, 130});
    RectTransform* coin = Img("coin", last, "coin");
    coin->SetAnchors({0, 0.5f}).SetAnchoredPosition({70, 0}).SetSizeDelta({110, 110});
    Text* amount = Label("coinText", last, "0", 96, def.ink, TextAnchor::MiddleLeft);
    amount->rectTransform()->Stretch(150, 0, 0, 0);

    // Columns: coin, the single amount, "x2 =", the doubled total.
    RectTransform* doubled = RectTransform::Create("DoubleObj", card);
    doubled->SetAnchoredPosition({0, def.y}).SetSizeDelta({780, 130});
    RectTransform* coin2 = Img("coin", doubled, "coin");
    coin2->SetAnchors({0, 0.5f}).SetAnchoredPosition({55, 0}).SetSizeDelta({100, 100});
    Text* single = Label("lastCoinTxt", doubled, "0", 50, def.muted, TextAnchor::MiddleLeft);
    single->rectTransform()->Stretch(120, 0, 460, 0);
    Text* times = Label("times", doubled, "x2 =", 50, def.muted);
    times->rectTransform()->Stretch(320, 0, 320, 0);
    Text* total = Label("DoubleCoinTxt", doubled, "0", 88, def.ink, TextAnchor::MiddleLeft);
    total->rectTransform()->Stretch(475, 0, 0, 0);
    return {last->gameObject(), doubled->gameObject(), amount, single, total};
}
}  // namespace UiKit
