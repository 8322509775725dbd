/*
 * Drives the coin and spin labels and the sliding top bar through the values and the key they
 * react to, then reads the label texts and positions back. The balance and the spin number live in
 * GameInfo, so a test changes them there and never writes to a widget it is checking. The
 * components are added to hand-made objects, and a frame is ticked before the first check so that
 * their start-up code has run.
 */
#include "ui/coins/coin_text.h"

#include "core/game_info.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"
#include "ui/coins/display_spin_number.h"
#include "ui/coins/top_ui_drop.h"

using CoinDisplays = GameFixture;

TEST_F(CoinDisplays, ACoinTextFollowsEveryChangeOfTheBalanceInGroupsOfThree) {
    GameInfo::COIN.SetValue(1234567);
    auto* label = RectTransform::Create("coins")->gameObject()->AddComponent<Text>();
    auto* coins = label->gameObject()->AddComponent<CoinText>();
    TickFrames(1);
    EXPECT_EQ(label->text, "1,234,567");
    EXPECT_EQ(CoinText::Instance.get(), coins);
    // No frame is ticked between this change and the check, so the label has to be rewritten
    // within SetValue itself.
    GameInfo::COIN.SetValue(1060);
    EXPECT_EQ(label->text, "1,060");
    label->gameObject()->SetActive(false);
    GameInfo::COIN.SetValue(5);
    EXPECT_EQ(label->text, "1,060") << "a disabled text no longer listens";
    // Enabling alone must bring up the 5 that was stored while the text was off, since no further
    // change follows.
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "5");
}

TEST_F(CoinDisplays, TheSpinNumberShowsNothingUntilItsFirstChange) {
    GameInfo::SpinNumber.SetValue(4);
    GameObject* go = GameObject::Create("spins");
    auto* label = RectTransform::Create("number", &go->transform())->gameObject()->AddComponent<Text>();
    // The dash is a marker: if it is still there after a frame, the stored 4 was not written at
    // start.
    label->text = "-";
    go->AddComponent<DisplaySpinNumber>();
    TickFrames(1);
    EXPECT_EQ(label->text, "-");
    GameInfo::SpinNumber.SetValue(12000);
    EXPECT_EQ(label->text, "12000");
}

TEST_F(CoinDisplays, TopBarWidgetsWaitAboveTheirPlacesAndSlideInAndOut) {
    Canvas* canvas = Canvas::Create("Hud");
    auto* a = RectTransform::Create("a", canvas->rectTransform());
    a->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-30, -30}).SetSizeDelta({100, 100});
    auto* b = RectTransform::Create("b", canvas->rectTransform());
    b->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -30}).SetSizeDelta({100, 100});
    GameObject* go = GameObject::Create("TopUIDrop", nullptr, false);  // fields are set before it wakes
    auto* drop = go->AddComponent<TopUIDrop>();
    drop->tranforms = {a, b};
    go->SetActive(true);
    TickFrames(1);
    ASSERT_EQ(drop->showPositiones.size(), 2u);
    const float shownY = drop->showPositiones[0].y;
    // 130 is the 30 margin plus the height of 100. With its pivot on the top edge, the widget goes
    // from -30 to 100, which puts its bottom edge exactly on the canvas's top.
    EXPECT_FLOAT_EQ(drop->hidePositiones[0].y - shownY, 130);
    EXPECT_FLOAT_EQ(a->anchoredPosition().y, 100) << "hidden from creation";
    TopUIDrop::Instance->Show();
    TickFrames(40);  // past the half-second slide
    EXPECT_NEAR(a->transform().position().y, shownY, 0.01f);
    EXPECT_NEAR(b->anchoredPosition().y, -30, 0.01f);

    Input::KeyDown(KeyCode::UpArrow);
    TickFrames(1);
    Input::BeginFrame();
    Input::KeyUp(KeyCode::UpArrow);
    // 40 frames of 1/60 s are about 0.67 s, enough for the slide out to end as well.
    TickFrames(40);
    EXPECT_NEAR(a->transform().position().y, drop->hidePositiones[0].y, 0.01f);
}
