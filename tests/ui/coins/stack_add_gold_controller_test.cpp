/*
 * Checks that coins handed to the controller reach the balance one at a time, in order, and are
 * paid in full at once when the controller or the game goes away. Amounts go in through AddCoin,
 * and the tests follow them in three places: the balance in GameInfo, the controller's Owed, and
 * the warning logged as each amount starts. Ticked frames move the count-up on, so a check made
 * without a tick after an action proves that the action itself paid.
 */
#include "ui/coins/stack_add_gold_controller.h"

#include "core/game_info.h"
#include "platform/app/application.h"
#include "platform/object/game_object.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

// The controller on its own object in an otherwise empty world, ticked in 1/60 s frames.
class CoinCountUp : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        go = GameObject::Create("StackAddGoldController");
        gold = go->AddComponent<StackAddGoldController>();
        TickFrames(1);
    }
    static int Coins() { return GameInfo::COIN.Value(); }
    void CountAll() {
        // The cap ends the loop if a count-up gets stuck, and the caller's check of the balance
        // then fails instead of the run hanging.
        for (int i = 0; i < 100000 && gold->Owed() > 0; ++i) TickFrames(1);
    }
    std::vector<int> RoutineAmounts() const {
        std::vector<int> out;
        // The prefix is 17 characters long, so substr(17) leaves just the number: "AddCoin
        // Routine: 530" gives 530.
        for (const std::string& w : events.Logs("warning"))
            if (w.rfind("AddCoin Routine: ", 0) == 0) out.push_back(std::stoi(w.substr(17)));
        return out;
    }

    EventCapture events;
    GameObject* go = nullptr;
    StackAddGoldController* gold = nullptr;
};

TEST_F(CoinCountUp, CountsOneCoinAtATimeAndQueuedAmountsFollowInArrivalOrder) {
    gold->AddCoin(530);
    TickFrames(30);
    const int partway = Coins();
    EXPECT_GT(partway, 1);
    // 30 frames are 0.5 s, which at 0.02 s a coin makes about 25 coins. A count of one coin per
    // frame would reach 30 and fail.
    EXPECT_LT(partway, 30) << "one coin per 0.02 s of game time";
    gold->AddCoin(530);
    gold->AddCoin(7);
    EXPECT_EQ(RoutineAmounts(), std::vector<int>{530}) << "the second amount waits";
    CountAll();
    EXPECT_EQ(Coins(), 1067);
    EXPECT_EQ(RoutineAmounts(), (std::vector<int>{530, 530, 7}));
    TickFrames(3);  // the last coin's step
    EXPECT_FALSE(gold->isAddingCoin);
}

TEST_F(CoinCountUp, ZeroIsLoggedCreditsNothingAndTheNextAmountStarts) {
    gold->AddCoin(3);
    // The zero stands between two real amounts: if it blocked the queue, the last 2 would stay
    // unpaid and the sum would not reach 5.
    gold->AddCoin(0);
    gold->AddCoin(2);
    CountAll();
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(RoutineAmounts(), (std::vector<int>{3, 0, 2}));
}

TEST_F(CoinCountUp, StandsStillAtTimeScaleZero) {
    gold->AddCoin(100);
    TickFrames(3);
    Time::SetTimeScale(0);
    const int held = Coins();
    TickFrames(120);
    EXPECT_EQ(Coins(), held);
    // What is owed and what is paid must still add up to the 100 handed in, so no coin is lost
    // while time stands still.
    EXPECT_EQ(gold->Owed(), 100 - held);
}

TEST_F(CoinCountUp, LeavingMidCountUpPaysTheRestAndTheQueueAtOnce) {
    gold->AddCoin(530);
    gold->AddCoin(40);
    // About 150 of the 530 are counted by now, so both a part-paid amount and an untouched one in
    // the queue are open.
    TickFrames(180);  // 3 s in
    Destroy(go);
    TickFrames(1);
    EXPECT_EQ(Coins(), 570);
}

TEST_F(CoinCountUp, LeavingAtTimeScaleZeroStillPaysEverything) {
    gold->AddCoin(530);
    TickFrames(10);
    Time::SetTimeScale(0);
    TickFrames(10);
    // No frame follows, so the payment has to happen inside the deactivation, where a count-up
    // waiting on game time could not help.
    go->SetActive(false);
    EXPECT_EQ(Coins(), 530);
}

// Going to the background or quitting may be the last the game hears: what is owed is paid then,
// and only once, however the controller ends afterwards.
struct ExitCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the cases capture nothing.
    void (*leave)();
};
class CoinCountUpOnExit : public CoinCountUp, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CoinCountUpOnExit, PaysEverythingOwedOnceAndStopsCounting) {
    gold->AddCoin(530);
    gold->AddCoin(25);
    TickFrames(60);
    GetParam().leave();
    EXPECT_EQ(Coins(), 555) << "paid at the moment of leaving";
    EXPECT_EQ(gold->Owed(), 0);
    // Two more seconds of frames and then the teardown are the two later chances to pay again; the
    // balance must stay at 530 + 25 = 555 through both.
    TickFrames(120);
    Destroy(go);
    TickFrames(1);
    EXPECT_EQ(Coins(), 555) << "nothing paid twice";
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinCountUpOnExit,
                         ::testing::Values(ExitCase{"background", [] { Application::SetPaused(true); }},
                                           ExitCase{"quit", [] { Application::NotifyQuit(); }}),
                         [](const ::testing::TestParamInfo<ExitCase>& instance) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return std::string(instance.param.name);
                         });

TEST_F(CoinCountUp, ComingBackFromTheBackgroundPaysNothingMore) {
    gold->AddCoin(50);
    TickFrames(10);
    Application::SetPaused(true);
    Application::SetPaused(false);
    // 200 frames are over 3 s, while 50 coins need about 1 s, so a count-up that went on after the
    // return would show up as a balance above 50.
    TickFrames(200);
    EXPECT_EQ(Coins(), 50);
}
