/*
 * Compares random picks from a list with the engine's own integer draws from the same seed, and
 * covers lists of one element and of none.
 */
#include "core/random_util.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/random.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {

using RandomUtilPick = GameFixture;

TEST_F(RandomUtilPick, PicksTheElementAtTheEnginesIntegerDraw) {
    const std::vector<std::string> names = {"attack1", "attack2", "attack3", "attack4"};
    Random::InitState(99);
    std::vector<std::string> picked;
    for (int i = 0; i < 400; ++i) picked.push_back(RandomUtil::GetARandomFromList(names));

    // Restarting from the same seed replays the sequence, so the comparison holds only while a
    // pick takes exactly one draw; an extra one would shift every later result.
    Random::InitState(99);
    std::map<std::string, int> counts;
    for (int i = 0; i < 400; ++i) {
        // The upper bound is exclusive: the draws are 0 to 3, which fits the four names.
        const std::string& expected = names[static_cast<size_t>(Random::Range(0, 4))];
        EXPECT_EQ(picked[static_cast<size_t>(i)], expected);
        ++counts[picked[static_cast<size_t>(i)]];
    }
    // Every index is reachable, the last one included.
    EXPECT_EQ(counts.size(), names.size());
}

TEST_F(RandomUtilPick, AOneElementListAlwaysYieldsIt) {
    const std::vector<int> clips = {7};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtil::GetARandomFromList(clips), 7);
}

TEST_F(RandomUtilPick, AnEmptyListIsReportedAndYieldsADefault) {
    EventCapture capture;

    EXPECT_EQ(RandomUtil::GetARandomFromList(std::vector<std::string>{}), "");

    EXPECT_EQ(capture.Logs("error").size(), 1u);
}

}  // namespace
