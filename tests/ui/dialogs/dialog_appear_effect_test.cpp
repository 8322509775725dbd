/*
 * Checks how dialogs make their entrance: the panel shrinks and fades in on real time, and its
 * buttons refuse presses until that has ended. It also covers what the win dialog starts at
 * opening, its celebration and the hint towards the shop. Each test loads an empty street, opens a
 * dialog with Show and ticks frames up to a point before or after the end of the entrance. Time
 * scale, coins and loaded ads are set before Show wherever the dialog depends on them.
 */
#include "ui/dialogs/dialog_appear_effect.h"

#include "core/logic_m.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/dialogs_fixture.h"

using DialogEntrance = DialogsFixture;

TEST_F(DialogEntrance, APanelOpenedAtTimeScaleZeroFadesAndShrinksInOnRealTime) {
    EmptyStreet();
    Pause().Show();
    ASSERT_EQ(Time::timeScale(), 0);
    auto* effect = Pause().gameObject()->GetComponentInChildren<DialogAppearEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_FALSE(effect->images.empty());
    int completed = 0;
    // The address of the counter is the key of the subscription. The lambda holds a reference to
    // this local, so it is unsubscribed before the test returns.
    effect->OnShowComplete.Subscribe(&completed, [&completed] { ++completed; });
    TickFrames(1);
    EXPECT_GT(effect->content->localScale().x, 1.5f) << "starts large";
    for (const auto& image : effect->images) EXPECT_LT(image->color.a, 0.5f);
    // The time scale is still 0 here, so an entrance running on game time would not have moved at
    // all.
    TickSeconds(effect->scaleDuaration + 0.1f);
    EXPECT_NEAR(effect->content->localScale().x, 1, 1e-4f);
    for (const auto& image : effect->images) EXPECT_NEAR(image->color.a, 1, 1e-4f);
    EXPECT_NEAR(effect->blackScreen->color.a, DialogAppearEffect::BlackScreenAlpha, 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(effect->lightGo->activeSelf());
    effect->OnShowComplete.Unsubscribe(&completed);
}

TEST_F(DialogEntrance, TheWinDialogsCelebrationStartsHalfARealSecondInEvenWhileSlowed) {
    EmptyStreet();
    // At a tenth of the speed, half a second of game time would take 5 real seconds; the 0.6 s
    // ticked below would be far too short for it.
    Time::SetTimeScale(0.1f);
    Win().Show(0);
    TickSeconds(0.4f);
    EXPECT_FALSE(Win().Par1->activeSelf());
    TickSeconds(0.2f);
    for (GameObject* p : {Win().Par1.get(), Win().Par2.get(), Win().Par3.get()}) EXPECT_TRUE(p->activeSelf());
}

struct HintCase {
    int coins;
    bool hint;
};
class ShopHint : public DialogsFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ShopHint, RocksTheShopButtonOnlyWhenALockedWeaponIsAffordableAtOpening) {
    // Besides the free "0", a locked weapon costing 500.
    Write("Weapons/Axe", Weapon("Axe", 1.5f, 1.2f));
    // The balance has to be in place before Show, because the dialog decides on the hint as it
    // opens.
    GameInfo::COIN.SetValue(GetParam().coins);
    EmptyStreet();
    Win().Show(0);
    TickSeconds(0.3f);
    const auto infos = events.Logs("info");
    const bool logged = std::find(infos.begin(), infos.end(), "Has Weapons") != infos.end();
    EXPECT_EQ(logged, GetParam().hint);
    EXPECT_EQ(Win().shopBtnParticleEffect->gameObject()->activeSelf(), GetParam().hint);
    Transform& shop = Win().shopButton->transform();
    EXPECT_EQ(shop.children().front()->gameObject()->activeSelf(), GetParam().hint);
    // The button rocks to both sides, so the size of the angle counts and not its sign.
    EXPECT_EQ(std::abs(shop.localEulerAngles().z) > 0.5f, GetParam().hint);
}

// The weapon costs 500: 0 and 400 fall short of it, 600 covers it.
INSTANTIATE_TEST_SUITE_P(Cases, ShopHint,
                         ::testing::Values(HintCase{0, false}, HintCase{400, false}, HintCase{600, true}));

// A tap meant for the fight must not land on a button still growing in, see-through and several
// times its size: the buttons take presses once the entrance has ended, not before.
TEST_F(DialogEntrance, TheLoseDialogsButtonsTakeNoPressUntilTheyStandAtTheirFinalSize) {
    EmptyStreet();
    // With a video ready, the entrance is the one reason left for the video buttons to refuse a
    // press.
    AdsLoaded();
    Lose().Show(30);
    TickFrames(2);
    auto* effect = Lose().gameObject()->GetComponentInChildren<DialogAppearEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_GT(effect->content->localScale().x, 1.5f);
    for (Button* b : {Lose().reviveButton.get(), Lose().moreCoinButton.get(), Lose().refreshButton.get()})
        EXPECT_FALSE(b->IsInteractable()) << b->gameObject()->name();
    // An accepted press would set the flag checked below, so a flag that is still false shows that
    // the press was dropped.
    Lose().reviveButton->Press();
    Lose().moreCoinButton->Press();
    TickFrames(5);
    EXPECT_FALSE(LogicM::isRevive);
    EXPECT_FALSE(LogicM::isDoubleCoinsLose);

    TickSeconds(effect->scaleDuaration);
    ASSERT_NEAR(effect->content->localScale().x, 1, 1e-4f);
    for (Button* b : {Lose().reviveButton.get(), Lose().moreCoinButton.get(), Lose().refreshButton.get()})
        EXPECT_TRUE(b->IsInteractable()) << b->gameObject()->name();
}

TEST_F(DialogEntrance, TheWinAndPauseDialogsButtonsWaitForTheEntranceToo) {
    EmptyStreet();
    AdsLoaded();
    Win().Show(21);
    TickFrames(2);
    EXPECT_FALSE(Win().nextButton->IsInteractable());
    EXPECT_FALSE(Win().x2CoinButton->IsInteractable());
    TickSeconds(0.4f);
    EXPECT_TRUE(Win().nextButton->IsInteractable());
    EXPECT_TRUE(Win().x2CoinButton->IsInteractable());

    // The pause dialog opens over the finished win dialog and must hold back its button for its
    // own entrance.
    Pause().Show();
    TickFrames(2);
    EXPECT_FALSE(Pause().resumeButton->IsInteractable());
    TickSeconds(0.4f);
    EXPECT_TRUE(Pause().resumeButton->IsInteractable());
}
