#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "support/headless_run.h"
#include "support/process.h"

// The count-up of a result dialog in the real game: what a save holds while it counts, what a kill
// in the middle of it leaves, and how often it writes the store.
namespace {
constexpr int LevelOneReward = 503;  // level 1 won by the built-in player: its one kill x 3 + 500
// The quit scenario plays level 1 as it was authored before the tutorial's single enemy: 7 kills.
constexpr int SeveralWavesReward = 521;

// The win dialog opens, the built-in player stops (it would press "next"), and the count-up runs.
const char* WinThenIdle = "until dialog name=WinDialog 120\nautoplay off\n";

std::vector<Json> ReadEvents(const std::string& path) {
    std::vector<Json> events;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded()) events.push_back(std::move(j));  // the last line may be half written
    }
    return events;
}

int StoredCoins(const Json& prefs) {
    if (!prefs.is_object() || !prefs["string"].contains("COIN_KEY")) return 0;
    return Json::parse(prefs["string"]["COIN_KEY"].get<std::string>()).value("value", 0);
}
}  // namespace

// The quit's own save holds the whole reward: the coins are credited before it, not only by the
// scene's teardown after it.
TEST(CountUpInTheGame, QuitDuringTheCountUpSavesTheWholeRewardAtTheQuit) {
    const HeadlessRun run = PlayScenario("dialogs_quit_during_the_count_up_keeps_the_reward.script", 1);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    size_t whole = 0, lastPartial = 0;
    for (size_t i = 0; i < run.events.size(); ++i) {
        const Json& e = run.events[i];
        if (e.value("event", "") != "coins") continue;
        if (e.value("value", 0) == SeveralWavesReward && whole == 0) whole = i;
        if (whole == 0) lastPartial = i;
    }
    ASSERT_GT(whole, lastPartial) << "the count-up was running at the quit";
    for (size_t i = lastPartial; i < whole; ++i)
        EXPECT_NE(run.events[i].value("event", ""), "prefs_saved") << "a save at the quit before the coins were paid";
}

// Killed in the middle of the count-up (as a phone ends a backgrounded game), the next start pays
// what was still owed: the balance ends where the finished count-up would have left it.
TEST(CountUpInTheGame, AGameKilledDuringTheCountUpPaysTheRestAtTheNextStart) {
    HeadlessSandbox sandbox;
    const std::string script = sandbox.Write("win.script", std::string(WinThenIdle) + "wait 100\nquit\n");
    const std::string events = sandbox.Path("events.jsonl"), prefs = sandbox.Path("prefs.json");
    bool killedMidway = false;
    for (int round = 0; round < 8 && !killedMidway; ++round) {
        std::filesystem::remove(events);
        std::filesystem::remove(prefs);
        ChildProcess game({SIDESTRIKE_BINARY, "--headless", "--seed", "1", "--scene", "GamePlay", "--autoplay",
                           "--script", script, "--events", events, "--prefs", prefs},
                          {}, sandbox.Path("run.log"));
        // Kill once the count-up has credited some of the reward but not all of it.
        bool sent = false;
        for (int poll = 0; poll < 200000 && !sent && game.running(); ++poll) {
            bool dialog = false;
            for (const Json& e : ReadEvents(events)) {
                if (e.value("event", "") == "dialog") dialog = true;
                if (dialog && e.value("event", "") == "coins" && e.value("value", 0) >= 60) {
                    kill(game.pid(), SIGKILL);
                    sent = true;
                    break;
                }
            }
            if (!sent) usleep(200);
        }
        game.Wait(10);
        ASSERT_TRUE(sent) << "the win dialog's count-up was never seen";
        const Json left = Json::parse(ReadFile(prefs), nullptr, false);
        ASSERT_FALSE(left.is_discarded());
        if (StoredCoins(left) >= LevelOneReward) continue;  // the kill came too late; try again
        killedMidway = true;
        EXPECT_EQ(left["int"].value("LevelManager_CurrentLevel", 0), 2) << "the next level is already stored";

        const HeadlessRun next = sandbox.Run({"--headless", "--seconds", "1"});
        ASSERT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(StoredCoins(next.prefs), LevelOneReward);
        EXPECT_FALSE(next.prefs["int"].contains("_countUpOwed")) << "paid once, then forgotten";
    }
    EXPECT_TRUE(killedMidway) << "no kill landed inside the count-up";
}

// A count-up writes the store once, when it has counted everything: its coin steps alone start no
// save (the one inside is the interstitial counter's, which saves on its own).
TEST(CountUpInTheGame, ACountUpSavesOnceWhenItFinishes) {
    HeadlessSandbox sandbox;
    const std::string script =
        sandbox.Write("win.script", std::string(WinThenIdle) + "until coins value=" + std::to_string(LevelOneReward) +
                                        " 60\nwait 1\nquit\n");
    const HeadlessRun run =
        sandbox.Run({"--headless", "--seed", "1", "--scene", "GamePlay", "--autoplay", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int dialogFrame = -1, wholeFrame = -1, savesDuring = 0, savesAtTheEnd = 0;
    for (const Json& e : run.events) {
        const std::string name = e.value("event", "");
        const int frame = e.value("frame", 0);
        if (name == "dialog" && dialogFrame < 0) dialogFrame = frame;
        if (name == "coins" && e.value("value", 0) == LevelOneReward && wholeFrame < 0) wholeFrame = frame;
        if (name != "prefs_saved" || dialogFrame < 0 || frame == dialogFrame) continue;
        if (wholeFrame < 0)
            ++savesDuring;
        else if (frame <= wholeFrame + 3)  // the routine ends at its next step
            ++savesAtTheEnd;
    }
    ASSERT_GT(dialogFrame, 0);
    ASSERT_GT(wholeFrame, dialogFrame + 500) << "a count-up of 503 coins takes hundreds of frames";
    EXPECT_LE(savesDuring, 1) << "only the interstitial counter's own save";
    EXPECT_EQ(savesAtTheEnd, 1);
}
