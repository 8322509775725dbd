// The main menu's gift across launches, through the real headless binary on one store: a claim on network time,
// the countdown the same day, "CLAIM" again a day later, and the device clock without a network.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/headless_run.h"

namespace {
// The body of the public service's /api/ip answer for this local date and time (zone +07:00).
std::string Answer(const std::string& date, const std::string& time) {
    return R"({"abbreviation":"+07","client_ip":"127.0.0.1","datetime":")" + date + "T" + time +
           R"(.123456+07:00","day_of_week":5,"dst":false,"timezone":"Asia/Bangkok","unixtime":1614944527,)"
           R"("utc_datetime":"2021-03-05T11:42:07.123456+00:00","utc_offset":"+07:00","week_number":9})";
}

HeadlessRun Launch(const HeadlessSandbox& box, const std::string& clock, const std::string& script) {
    const std::string file = box.Write("launch.script", script);
    // A returning player: the first launch of all would go straight into the first battle.
    if (!std::filesystem::exists(box.Path("prefs.json")))
        box.Write("prefs.json", R"({"int":{"FIRSTTIME":1},"float":{},"string":{}})");
    return box.Run({"--headless", "--seed", "1", "--scene", "MainMenu", "--clock", clock, "--script", file});
}

std::vector<std::string> GiftLabels(const HeadlessRun& r) {
    std::vector<std::string> labels;
    for (const Json& e : r.Of("gift")) labels.push_back(e.value("label", ""));
    return labels;
}

int LastCoins(const HeadlessRun& r) {
    auto coins = r.Of("coins");
    return coins.empty() ? 0 : coins.back().value("value", -1);
}
}  // namespace

TEST(MenuRewardsHeadless, AClaimPaysTheAnnouncedRewardAndADayLaterTheGiftIsBack) {
    HeadlessSandbox box;
    // Day one: claim at 18:42; the claim's own check answers 18:42:09.
    const HeadlessRun day1 = Launch(box, "2021-03-05T18:42:00",
                                    "net " + Answer("2021-03-05", "18:42:07") +
                                        "\nuntil time source=network\nwait 1.5\nclick DailyReward/timerButton\nnet " +
                                        Answer("2021-03-05", "18:42:09") + "\nuntil reward\nwait 2\nquit\n");
    ASSERT_EQ(day1.exitCode, 0) << day1.err;
    auto rewards = day1.Of("reward");
    ASSERT_EQ(rewards.size(), 1u);
    const int reward = rewards[0].value("coins", 0);
    EXPECT_EQ(reward % 5, 0);
    EXPECT_GE(reward, 20);
    EXPECT_LE(reward, 50);
    EXPECT_EQ(LastCoins(day1), reward) << "the balance rose by the reward from nothing";
    EXPECT_EQ(day1.prefs["string"].value("_timer", ""), "11:42:09") << "18:42:09 at +07:00, kept in UTC";
    auto labels = GiftLabels(day1);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "CLAIM");
    EXPECT_TRUE(std::regex_match(labels.back(), std::regex(R"(05:59:[45]\d)"))) << labels.back();

    // Later that day the label counts down from what is left of the six hours.
    const HeadlessRun later =
        Launch(box, "2021-03-05T20:42:00",
               "net " + Answer("2021-03-05", "20:42:09") + "\nuntil time source=network\nwait 1.5\nquit\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    labels = GiftLabels(later);
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(std::regex_match(labels.back(), std::regex(R"(03:59:5\d)"))) << labels.back();
    for (const std::string& l : labels) EXPECT_NE(l, "CLAIM");
    EXPECT_EQ(LastCoins(later), 0) << "nothing paid";

    // A day later, before the hour of the claim: "CLAIM" again.
    const HeadlessRun day2 =
        Launch(box, "2021-03-06T09:00:00",
               "net " + Answer("2021-03-06", "09:00:00") + "\nuntil time source=network\nwait 0.5\nquit\n");
    ASSERT_EQ(day2.exitCode, 0) << day2.err;
    labels = GiftLabels(day2);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "CLAIM");
}

TEST(MenuRewardsHeadless, WithoutANetworkTheDeviceClockAnswersInTheNextFrame) {
    HeadlessSandbox box;
    const HeadlessRun r = Launch(box, "2021-03-05T10:00:00Z",
                                 "net down\nuntil time\nwait 1.5\nclick DailyReward/timerButton\nnet down\n"
                                 "until time\nwait 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto times = r.Of("time");
    ASSERT_EQ(times.size(), 2u);
    for (const Json& t : times) EXPECT_EQ(t.value("source", ""), "device");
    EXPECT_EQ(times[0].value("datetime", ""), "2021-03-05T10:00:00");
    // The claim's check: asked in the frame of the click, answered in the next, frames running on.
    auto clicks = r.Of("click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_LE(times[1].value("frame", 0L) - clicks[0].value("frame", 0L), 3);
    std::regex clock(R"(\d\d:\d\d:\d\d)");
    auto labels = GiftLabels(r);
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(std::regex_match(labels.back(), clock)) << labels.back();
    // Frames went on one after another while the answers were out.
    long last = -1;
    for (const Json& e : r.events) {
        long f = e.value("frame", 0L);
        EXPECT_LE(f - last, 61) << "no stall";  // the gift's label changes at least once a second
        last = std::max(last, f);
    }
}
