/*
 * Checks that RewardLines swaps the single reward line for the doubled one, and that the payment
 * goes out even when there are no lines to show.
 */
#include "ui/dialogs/reward_lines.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace {
using RewardLineSwap = GameFixture;

// Summed by a plain function, since the callback is passed as a function pointer. It outlives a
// test, so each one zeroes it first.
int paid = 0;
void Pay(int amount) { paid += amount; }

Text* NewText(const char* name) { return RectTransform::Create(name)->gameObject()->AddComponent<Text>(); }

TEST_F(RewardLineSwap, ADoubledRewardPaysTheAmountOnceMoreAndShowsItTwiceOverInPlaceOfTheSingleLine) {
    paid = 0;
    RewardLines lines{GameObject::Create("LastObj"), GameObject::Create("DoubleObj"), NewText("lastCoinTxt"),
                      NewText("DoubleCoinTxt")};
    lines.ShowSingle();
    EXPECT_TRUE(lines.last->activeSelf());
    EXPECT_FALSE(lines.doubled->activeSelf());

    lines.ShowDoubled(1250, &Pay);
    // The callback gets 1250 while the label reads 2,500: it pays the second share, not the
    // doubled total.
    EXPECT_EQ(paid, 1250);
    EXPECT_EQ(lines.lastCoinTxt->text, "1,250");
    EXPECT_EQ(lines.doubleCoinTxt->text, "2,500");
    EXPECT_FALSE(lines.last->activeSelf());
    EXPECT_TRUE(lines.doubled->activeSelf());
}

TEST_F(RewardLineSwap, ADialogWithoutItsLinesStillPays) {
    paid = 0;
    RewardLines{}.ShowDoubled(31, &Pay);
    EXPECT_EQ(paid, 31);
}
}  // namespace
