/*
 * Tests the battle HUD's widgets on small hand-built objects instead of a loaded battle: combo
 * bonus, level digits, progress bar, coin label, back button and number format. A test wires a
 * component's public fields itself, ticks frames so that start-up and tweens can run, then reads
 * texts, sprites, flags or GameInfo::COIN. Frames are a sixtieth of a second, and several checks
 * sit just before and just after an animation ends, so a changed duration means changed frame
 * counts. The coin tests that set no balance count on starting from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemy_manager_data.h"
#include "core/game_info.h"
#include "platform/object/game_object.h"
#include "platform/time/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"
#include "ui/hud/bonus_cash.h"
#include "ui/hud/gameplay_ui.h"
#include "ui/hud/progress_bar.h"
#include "ui/hud/soul_text.h"
#include "ui/hud/stage_number.h"

namespace {
using BattleHud = GameFixture;

// --- Combo bonus ------------------------------------------------------------------------------

struct ComboCase {
    std::string kills;         // enemy tags in kill order
    // Needs one entry for each character of kills, because the test walks both with the same
    // index.
    std::vector<int> bonuses;  // bonus shown at each kill (0: none)
};
class ComboBonus : public GameFixture, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboBonus, KillsOfDifferentKindsPayTheTable) {
    const ComboCase c = GetParam();
    auto* bonus = GameObject::Create("bonusCash")->AddComponent<BonusCash>();
    // Gives the component a frame to start before its fields are driven from outside.
    TickFrames(1);
    EventCapture events;
    for (size_t i = 0; i < c.kills.size(); ++i) {
        // As the wave manager reports a kill.
        bonus->ComboEnemyKilled += c.kills[i];
        // Despite its name this is a counter, raised by one with each kill. In the case 1212 the
        // third kill pays nothing although its kind differs from the one before, and the fourth
        // pays 200 again.
        bonus->isCombo2xGiven += 1;
        events.Clear();
        bonus->ShouldVisible();
        const auto shown = events.Of("combo");
        // No event means no bonus. An event that lacks the field gives -1, which matches no
        // expected value and so fails.
        const int got = shown.empty() ? 0 : shown[0].value("bonus", -1);
        EXPECT_EQ(got, c.bonuses[i]) << "kills " << c.kills << ", kill " << i + 1;
        EXPECT_LE(shown.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ComboBonus,
                         ::testing::Values(ComboCase{"12", {0, 200}},            // a pair pays double
                                           ComboCase{"123", {0, 200, 300}},      // then the triple
                                           ComboCase{"112", {0, 0, 200}},        // pair on the third kill
                                           ComboCase{"1212", {0, 200, 0, 200}},  // none right after a double
                                           ComboCase{"1231", {0, 200, 300, 0}},  // history empty after a triple
                                           ComboCase{"1111", {0, 0, 0, 0}}));

TEST_F(BattleHud, ATripleClearsTheHistoryAndKeepsTheCounterAndLogsBothLines) {
    auto* bonus = GameObject::Create("bonusCash")->AddComponent<BonusCash>();
    TickFrames(1);
    EventCapture events;
    // The state is set directly to three different kinds, in falling order, to show that a triple
    // does not depend on the order of the kills.
    bonus->ComboEnemyKilled = "321";
    bonus->isCombo2xGiven = 1;
    bonus->ShouldVisible();
    EXPECT_EQ(bonus->ComboEnemyKilled, "");
    // A triple empties the history but leaves the counter at the value it had.
    EXPECT_EQ(bonus->isCombo2xGiven, 1);
    EXPECT_EQ(bonus->bonusCashValue, 300);
    const auto logs = events.Logs("info");
    ASSERT_EQ(logs.size(), 2u);
    // The line still shows the full history, so it has to be written before the history is
    // cleared.
    EXPECT_EQ(logs[0], "ComboEnemyKilled  = 321");
    EXPECT_EQ(logs[1], "ComboEnemyKilled  Bonus cash 3X");
}

TEST_F(BattleHud, ABonusLabelFliesToTheCoinTabAndPaysWhenItLands) {
    Canvas* canvas = Canvas::Create("HudCanvas");
    auto* home = RectTransform::Create("bonusCash", canvas->rectTransform());
    home->SetAnchoredPosition({0, 200});
    auto* tab = RectTransform::Create("coinsTab", canvas->rectTransform());
    tab->SetAnchoredPosition({800, 500});
    auto* labelRt = RectTransform::Create("bonusCash2xText", canvas->rectTransform());
    auto* label = labelRt->gameObject()->AddComponent<Text>();
    // Created inactive, so finding it active later proves that showing the bonus switches on the
    // label's children too.
    GameObject* decoration = GameObject::Create("decoration", &labelRt->transform(), false);
    GameObject* playerGo = GameObject::Create("player");
    playerGo->transform().SetLocalPosition({3, -5, 0});

    auto* bonus = GameObject::Create("BonusCash")->AddComponent<BonusCash>();
    bonus->bonusCash = home;
    bonus->coinsTab = tab;
    bonus->bonusCash2xText = label;
    bonus->player = &playerGo->transform();
    TickFrames(1);
    // Remembered because the label has to be back at this place after its flight, ready for the
    // next bonus.
    const Vector3 homePos = home->transform().localPosition();

    bonus->ComboEnemyKilled = "12";
    bonus->isCombo2xGiven = 2;
    bonus->ShouldVisible();
    EXPECT_TRUE(decoration->activeSelf());
    EXPECT_EQ(label->color.a, 1);
    // After 110 frames the label has arrived but is still shrinking, and nothing is paid. Twenty
    // frames later the 200 coins are in, so the payment hangs on the end of the shrink and not of
    // the move.
    TickFrames(60 + 50);  // the move is over, the shrink is not
    EXPECT_EQ(GameInfo::COIN.Value(), 0);
    TickFrames(20);
    EXPECT_EQ(GameInfo::COIN.Value(), 200);
    EXPECT_EQ(label->color.a, 0);
    EXPECT_FALSE(decoration->activeSelf());
    EXPECT_NEAR(labelRt->transform().localPosition().x, homePos.x, 1e-3);
    EXPECT_NEAR(labelRt->transform().localPosition().y, homePos.y, 1e-3);
}

// --- Level number -----------------------------------------------------------------------------

struct DigitCase {
    int number;
    const char* tens;
    const char* units;
};
class StageDigits : public GameFixture, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(StageDigits, TwoDigitSpritesWithALeadingZero) {
    const DigitCase c = GetParam();
    GameObject* go = GameObject::Create("StageNumber");
    auto* stage = go->AddComponent<StageNumber>();
    // Sprites are looked up by digit, so the list must be filled in order from 0 to 9.
    for (int d = 0; d < 10; ++d) stage->numbers.push_back("digit_" + std::to_string(d));
    stage->numberOne = GameObject::Create("numberOne", &go->transform())->AddComponent<Image>();
    stage->numberTwo = GameObject::Create("numberTwo", &go->transform())->AddComponent<Image>();
    stage->SetNumber(c.number);
    // numberOne holds the tens and numberTwo the units: 7 gives digit_0 and digit_7, 50 gives
    // digit_5 and digit_0.
    EXPECT_EQ(stage->numberOne->sprite, c.tens);
    EXPECT_EQ(stage->numberTwo->sprite, c.units);
}

INSTANTIATE_TEST_SUITE_P(Numbers, StageDigits,
                         ::testing::Values(DigitCase{7, "digit_0", "digit_7"}, DigitCase{10, "digit_1", "digit_0"},
                                           DigitCase{50, "digit_5", "digit_0"}, DigitCase{99, "digit_9", "digit_9"}));

// --- Progress bar -----------------------------------------------------------------------------

TEST_F(BattleHud, TheProgressBarShowsKillsOfTheLevel) {
    auto* data = EnemyManagerData::GetOrCreate();
    data->EnemiesCount = 20;
    data->killedEnemies = 7;
    GameObject* go = GameObject::Create("ProgressBar");
    auto* bar = go->AddComponent<ProgressBar>();
    bar->progressBar = GameObject::Create("slider", &go->transform())->AddComponent<Slider>();
    bar->progressText = GameObject::Create("text", &go->transform())->AddComponent<Text>();
    TickFrames(1);
    // The bar registers itself as the shared instance by the end of its first frame.
    ASSERT_EQ(ProgressBar::Instance.get(), bar);
    bar->SetValues();
    // 7 of 20 kills is a fill of 0.35.
    EXPECT_FLOAT_EQ(bar->progressBar->value(), 0.35f);
    EXPECT_EQ(bar->progressText->text, "7/20");
    // The boss call replaces both the fill and the text, whatever the level's kill counts say.
    bar->SetProgressBarForBoss(1, 1);
    EXPECT_FLOAT_EQ(bar->progressBar->value(), 1);
    EXPECT_EQ(bar->progressText->text, "1/1");
}

TEST_F(BattleHud, KillsInQuickSuccessionShakeTheIconOnceAtATime) {
    GameObject* go = GameObject::Create("ProgressBar");
    auto* bar = go->AddComponent<ProgressBar>();
    bar->Icon = RectTransform::Create("Icon", &go->transform());
    TickFrames(1);
    bar->ShakeIcon();
    // A copy of the handle, kept so that this tween can still be queried after the bar has moved
    // on to another.
    const Tween first = bar->currentTweener;
    ASSERT_TRUE(first.IsPlaying());
    const int running = Tweens::ActiveCount();
    TickFrames(1);
    bar->ShakeIcon();
    // Further shakes while one is running must not start a tween, hence the same handle and an
    // unchanged count. Stacked shakes would each add one.
    bar->ShakeIcon();
    EXPECT_TRUE(bar->currentTweener == first);
    EXPECT_EQ(Tweens::ActiveCount(), running);
    TickFrames(10);  // 0.1 s shake is over
    EXPECT_FALSE(first.IsActive());
    // Once the first shake has ended, the next call starts a new tween instead of being ignored.
    bar->ShakeIcon();
    EXPECT_FALSE(bar->currentTweener == first);
    EXPECT_TRUE(bar->currentTweener.IsPlaying());
}

// --- Coin effect and navigation ---------------------------------------------------------------

struct HudUi {
    GameplayUI* ui = nullptr;
    Text* coinText = nullptr;
    GameObject* back = nullptr;
};
HudUi MakeUi() {
    HudUi h;
    Canvas* canvas = Canvas::Create("HudCanvas");
    auto* rt = RectTransform::Create("coinEffectText", canvas->rectTransform());
    rt->SetAnchoredPosition({100, 100});
    h.coinText = rt->gameObject()->AddComponent<Text>();
    h.back = GameObject::Create("backButtonGo");
    GameObject* go = GameObject::Create("GameplayUI");
    // The object stays inactive while its fields are wired, so the component's start-up code, run
    // by the activation below, finds the label and the back button in place.
    go->SetActive(false);
    h.ui = go->AddComponent<GameplayUI>();
    h.ui->coinEffectText = h.coinText;
    h.ui->backButtonGo = h.back;
    go->SetActive(true);
    return h;
}

TEST_F(BattleHud, AHundredAndFiftyCoinsAreCreditedWhenTheLabelHasRisen) {
    HudUi h = MakeUi();
    EXPECT_FALSE(h.coinText->gameObject()->activeSelf());
    const Vector3 start = h.ui->StartCoinEffectPos;
    h.ui->AddCoinWithEffect(150);
    EXPECT_EQ(h.coinText->text, "+150");
    EXPECT_TRUE(h.coinText->gameObject()->activeSelf());
    // The label is still rising after 20 frames and nothing is credited; six frames later the
    // coins are in and the label is hidden.
    TickFrames(20);  // a third of a second
    EXPECT_EQ(GameInfo::COIN.Value(), 0);
    EXPECT_GT(h.coinText->transform().position().y, start.y);
    TickFrames(6);
    EXPECT_EQ(GameInfo::COIN.Value(), 150);
    EXPECT_FALSE(h.coinText->gameObject()->activeSelf());
}

TEST_F(BattleHud, CoinsCreditedAtTheBalancesLimitStayThere) {
    HudUi h = MakeUi();
    // The balance starts 100 below the largest 32-bit int, so adding 150 would overflow by 50. It
    // has to stop at the limit instead of wrapping to a negative number.
    GameInfo::COIN.SetValue(2147483647 - 100);
    h.ui->AddCoinWithEffect(150);
    TickFrames(26);
    EXPECT_EQ(GameInfo::COIN.Value(), 2147483647);
}

TEST_F(BattleHud, AReloadedBattleHidesTheBackButtonAndClearsTheSceneFlags) {
    // Set before MakeUi(), because the activation in there reads IsNew and clears the two flags.
    GameInfo::IsNew.SetValue(false);
    LogicM::isPaused = true;
    LogicM::isLoadingHome = true;
    HudUi h = MakeUi();
    EXPECT_EQ(GameplayUI::Instance.get(), h.ui);
    EXPECT_FALSE(h.back->activeSelf());
    EXPECT_FALSE(LogicM::isPaused);
    EXPECT_FALSE(LogicM::isLoadingHome);
}

TEST_F(BattleHud, ABattleFromTheMenuKeepsTheBackButton) {
    GameInfo::IsNew.SetValue(true);
    HudUi h = MakeUi();
    EXPECT_TRUE(h.back->activeSelf());
    // Navigation is observed through the LogicM flags; no scene has to load for this test.
    h.ui->GoShop();
    EXPECT_TRUE(LogicM::isLoadingUpgradeMain);
    h.ui->BackButtonClick();
    EXPECT_TRUE(LogicM::isLoadingHome);
}

// --- Soul counter -----------------------------------------------------------------------------

TEST(SoulCounter, NumbersAreWholeWithGroupSeparators) {
    // The separator starts at four digits, so 999 stays bare and 1000 becomes 1,000. A minus sign
    // does not count as a digit: -1250 gives -1,250.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {1250, "1,250"}, {1234567, "1,234,567"}, {-1250, "-1,250"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(SoulText::FormatN0(value), text) << value;
}
}  // namespace
