// The UI kit's widgets other than the key: digits, badge, panel, coin tab and the reward row.
#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_kit/badge_def.h"
#include "scenes/ui_kit/coin_tab_def.h"
#include "scenes/ui_kit/digits_def.h"
#include "scenes/ui_kit/image_def.h"
#include "scenes/ui_kit/panel_def.h"
#include "scenes/ui_kit/reward_row_def.h"
#include "support/game_fixture.h"
#include "ui/coins/coin_text.h"
#include "ui/hud/stage_number.h"

namespace {
using KitWidgets = GameFixture;

// Calls Canvas::Create anew each time, so a test that needs two widgets under one parent has to
// keep the returned root itself.
RectTransform* Canvas0() { return Canvas::Create("Canvas", 0)->rectTransform(); }
// Gives nullptr both for a missing child and for a child without an Image. Tests that dereference
// the result at once therefore take the child's presence for granted.
Image* ImageOf(RectTransform* parent, const char* path) {
    Transform* t = parent->transform().Find(path);
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}

// The tens go to "numberOne" and the units to "numberTwo": 7 shows as digit_0 and digit_7, 42 as
// digit_4 and digit_2. Setting 42 after 7 also shows that both images are replaced on a later
// call.
TEST_F(KitWidgets, DigitsShowATwoDigitNumberWithALeadingZeroAndCanLetTapsThrough) {
    RectTransform* holder = UiKit::CreateImage(Canvas0(), {.name = "StageNumber", .sprite = "panel_dark"});
    StageNumber* digits = UiKit::CreateDigits(holder, {.tensAt = {-30, 0}, .unitsAt = {30, 0}, .hits = false});
    // One sprite for each decimal digit; a shorter list would leave some digit without a picture.
    ASSERT_EQ(digits->numbers.size(), 10u);
    digits->SetNumber(7);
    EXPECT_EQ(ImageOf(holder, "numberOne")->sprite, "digit_0");
    EXPECT_EQ(ImageOf(holder, "numberTwo")->sprite, "digit_7");
    digits->SetNumber(42);
    EXPECT_EQ(ImageOf(holder, "numberOne")->sprite, "digit_4");
    EXPECT_EQ(ImageOf(holder, "numberTwo")->sprite, "digit_2");
    EXPECT_FALSE(ImageOf(holder, "numberOne")->raycastTarget);
    EXPECT_EQ(holder->transform().Find("numberTwo")->gameObject()->GetComponent<RectTransform>()->anchoredPosition(),
              Vector2(30, 0));
}

// The badge is a child of the key and overlaps it, so its image must not be a raycast target or it
// would swallow taps meant for the key. An inactive badge is still built in full: its label can be
// read through the returned struct before it is ever shown.
TEST_F(KitWidgets, ABadgeSitsOnItsCornerLetsTapsThroughAndCanWaitHidden) {
    RectTransform* key = UiKit::CreateImage(Canvas0(), {.name = "shopButton", .sprite = "button_blue"});
    UiKit::Badge hint =
        UiKit::CreateBadge(key, {.name = "shopHint", .labelName = "mark", .text = "!", .active = false});
    EXPECT_EQ(hint.rt->transform().parent(), &key->transform());
    // Anchor (1, 1) is the parent's top right corner, so the badge stays there whatever size the
    // key has.
    EXPECT_EQ(hint.rt->anchorMin(), Vector2(1, 1));
    EXPECT_EQ(hint.label->text, "!");
    EXPECT_EQ(hint.label->gameObject()->name(), "mark");
    EXPECT_FALSE(hint.rt->gameObject()->GetComponent<Image>()->raycastTarget);
    EXPECT_FALSE(hint.rt->gameObject()->activeSelf());
}

// The root is the shade and the card lies within the panel. The shade has to be a raycast target
// to stop taps, while the ribbon is decoration and must not be one.
TEST_F(KitWidgets, APanelShadesTheScreenAndItsTitleRibbonNeverTakesATap) {
    UiKit::Panel quit = UiKit::CreatePanel(
        Canvas0(), {.name = "quitDialog", .cardSize = {820, 480}, .title = "QUIT?", .active = false});
    EXPECT_TRUE(quit.root->gameObject()->GetComponent<Image>()->raycastTarget) << "the shade keeps taps off the menu";
    EXPECT_EQ(quit.card->sizeDelta(), Vector2(820, 480));
    Image* ribbon = ImageOf(quit.card, "ribbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_FALSE(ribbon->raycastTarget);
    // The slash makes Find go down a level: the title is a child of the ribbon, not of the card.
    EXPECT_EQ(quit.card->transform().Find("ribbon/title")->gameObject()->GetComponent<Text>()->text, "QUIT?");
    EXPECT_FALSE(quit.root->gameObject()->activeSelf());

    // Without a title there is no ribbon at all, rather than an empty one, and a panel is active
    // unless its spec says otherwise.
    UiKit::Panel plain = UiKit::CreatePanel(Canvas0(), {.name = "buyYesNoDialog"});
    EXPECT_EQ(plain.card->transform().Find("ribbon"), nullptr);
    EXPECT_TRUE(plain.root->gameObject()->activeSelf());
}

TEST_F(KitWidgets, ACoinTabKeepsTheCoinTotalInItsText) {
    UiKit::CoinTab tab = UiKit::CreateCoinTab(Canvas0(), {.at = {-160, -30}});
    EXPECT_EQ(tab.rt->gameObject()->name(), "coinsTab");
    // CoinText has to sit on the same object as the Text it keeps up to date, which is why it is
    // looked up from the label.
    EXPECT_NE(tab.total->GetComponent<CoinText>(), nullptr);
    EXPECT_EQ(tab.total->alignment, TextAnchor::MiddleRight);
    EXPECT_NE(ImageOf(tab.rt, "coinIcon"), nullptr);
}

// A stand-in with the fields of the result dialogs.
struct ResultFields {
    // BindTo accepts this local type, so it works by member names alone. The spellings here must
    // match the ones it assigns, odd capitals included.
    Ref<Text> coinText, lastCoinTxt, DoubleCoinTxt;
    Ref<GameObject> LastObj, DoubleObj;
};

TEST_F(KitWidgets, ARewardRowBindsItsSingleAndDoubledLinesToAResultDialogsFields) {
    RectTransform* card = UiKit::CreateImage(Canvas0(), {.name = "card", .sprite = "panel"});
    UiKit::RewardRow row = UiKit::CreateRewardRow(card, {.y = 30});
    ResultFields dialog;
    row.BindTo(dialog);
    // Both refs start out empty, so this shows that BindTo filled them, and it stops the test
    // before the dereferences below.
    ASSERT_TRUE(dialog.LastObj && dialog.DoubleObj);
    EXPECT_EQ(dialog.LastObj->name(), "LastObj");
    EXPECT_EQ(dialog.DoubleObj->name(), "DoubleObj");
    // The parents tell the two lines apart: coinText must lie under the single line and
    // DoubleCoinTxt under the doubled one, so that showing or hiding a line takes its text along.
    EXPECT_EQ(dialog.coinText->gameObject()->transform().parent(), &dialog.LastObj->transform());
    EXPECT_EQ(dialog.DoubleCoinTxt->gameObject()->transform().parent(), &dialog.DoubleObj->transform());
    EXPECT_EQ(dialog.lastCoinTxt->gameObject()->name(), "lastCoinTxt");
    EXPECT_EQ(dialog.LastObj->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 30));
}
}  // namespace
