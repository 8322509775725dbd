/*
 * Checks the event log from both of its ends: listeners, which receive an event as a JSON value,
 * and a file, which receives it as a line of text. The first tests cover the fields a line
 * carries, log messages arriving as events, and a listener leaving during a call. The file tests
 * open, emit, close and then read back, in that order, and also provoke failed writes. The rest
 * pin down how floating-point numbers are spelled in the text, which differs from the values
 * listeners get.
 */
#include "platform/base/event_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/base/log.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

using EventLogLines = EngineFixture;

TEST_F(EventLogLines, EachLineCarriesRealTimeFrameAndEventBesideItsFields) {
    EventCapture log;
    TickFrames(3);
    EventLog::Emit("strike", {{"side", -1}, {"hit", true}});
    ASSERT_EQ(log.lines.size(), 1u);
    const Json& line = log.lines[0];
    EXPECT_EQ(line["event"], "strike");
    EXPECT_EQ(line["frame"], 3);
    // Three ticks come to 0.05 s, about 16.67 ms a frame.
    EXPECT_DOUBLE_EQ(line["t"].get<double>(), 0.05) << "real seconds, rounded to milliseconds";
    EXPECT_EQ(line["side"], -1);
    EXPECT_EQ(line["hit"], true);
}

TEST_F(EventLogLines, LogLinesAreEventsWithTheirLevel) {
    EventCapture log;
    Log::Info("GameManager ready");
    Log::Warning("no rewarded video");
    Log::Error("missing wave");
    EXPECT_EQ(log.Logs("info"), (std::vector<std::string>{"GameManager ready"}));
    EXPECT_EQ(log.Logs("warning"), (std::vector<std::string>{"no rewarded video"}));
    EXPECT_EQ(log.Logs("error"), (std::vector<std::string>{"missing wave"}));
}

TEST_F(EventLogLines, AListenerMayRemoveItselfWhileBeingCalled) {
    int calls = 0;
    int id = 0;
    // The id is captured by reference because it is known only once AddListener has returned; a
    // copy would still hold 0 when the listener runs.
    id = EventLog::AddListener([&](const Json&) {
        ++calls;
        EventLog::RemoveListener(id);
    });
    // Added after the listener that removes itself, so it would miss "a" if that removal upset the
    // walk over the listeners.
    EventCapture log;  // a second listener still gets every line
    EventLog::Emit("a");
    EventLog::Emit("b");
    // The self-removing listener hears "a" and is gone before "b".
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(EventLogLines, AFileGetsOneJsonObjectPerLine) {
    auto path = std::filesystem::temp_directory_path() / ("sidestrike-events-" + std::to_string(getpid()) + ".jsonl");
    ASSERT_TRUE(EventLog::OpenFile(path.string()));
    EventLog::Emit("scene", {{"name", "Splash"}});
    EventLog::Emit("quit");
    // Closed before reading, so that no line is still held in a buffer.
    EventLog::CloseFile();
    std::ifstream in(path);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // Two events give exactly two lines, with no blank one after them.
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(Json::parse(first)["name"], "Splash");
    EXPECT_EQ(Json::parse(second)["event"], "quit");
    std::filesystem::remove(path);
    EXPECT_FALSE(EventLog::OpenFile("/no/such/folder/events.jsonl"));
}

TEST_F(EventLogLines, AFileThatLosesLinesSaysWhyUntilTheNextFileIsOpened) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    EventCapture log;
    ASSERT_TRUE(EventLog::OpenFile("/dev/full"));  // opens, as a full disk does; the writes fail
    // Opening succeeded and nothing has been written yet, so there is no failure to report.
    EXPECT_EQ(EventLog::WriteFailure(), "");
    EventLog::Emit("strike", {{"side", 1}});
    EventLog::Emit("strike", {{"side", -1}});
    EXPECT_EQ(log.lines.size(), 2u) << "listeners still hear every line";
    // Buffered output may meet the full device only when it is flushed, so the failure is asked
    // for after the close.
    EventLog::CloseFile();
    EXPECT_EQ(EventLog::WriteFailure(), "cannot write the event log \"/dev/full\": No space left on device");

    const auto path = std::filesystem::temp_directory_path() / ("sidestrike-log-" + std::to_string(getpid()));
    // Opening another file drops the failure kept from /dev/full; otherwise the check after this
    // close would still find the old message.
    ASSERT_TRUE(EventLog::OpenFile(path.string()));
    EventLog::Emit("strike", {{"side", 1}});
    EventLog::CloseFile();
    EXPECT_EQ(EventLog::WriteFailure(), "") << "a file that took every line";
    std::filesystem::remove(path);
}

TEST(EventLogText, ANumberThatIsExactlyAFloatIsWrittenWithTheFloatsShortestDigits) {
    struct Case {
        Json value;
        const char* text;
    };
    // 0.4f widened to a double is 0.4000000059604645, yet the text must be 0.4. 16777217 is 2^24 +
    // 1, which a float rounds to 16777216, so it counts as a plain double. The last two cases show
    // the rule reaching into nested arrays and objects while the string "0.4" stays a string.
    for (const Case& c : {
             Case{0.4f, "0.4"},
             Case{17.15f, "17.15"},
             Case{1e-7f, "1e-07"},
             Case{3.0f, "3.0"},
             Case{-0.4f, "-0.4"},
             Case{-2.5f, "-2.5"},
             Case{123456.79f, "123456.79"},
             Case{16777216.0f, "16777216.0"},
             Case{3.4028235e38f, "3.4028235e+38"},
             Case{0.1, "0.1"},  // a double that is no float keeps its digits
             Case{0.30000000000000004, "0.30000000000000004"},
             Case{16777217.0, "16777217.0"},  // a whole number beyond a float's precision
             Case{1e300, "1e+300"},           // far outside a float's range
             Case{7, "7"},                    // whole numbers are not touched
             Case{-12, "-12"},
             Case{Json{{"scale", 0.4f}, {"path", {1.5f, 0.7f, 0.1}}}, R"({"path":[1.5,0.7,0.1],"scale":0.4})"},
             Case{Json::array({Json{{"x", 0.9f}}, "0.4"}), R"([{"x":0.9},"0.4"])"},
         }) {
        EXPECT_EQ(EventLog::Text(c.value), c.text)
            << "the double " << std::setprecision(17) << (c.value.is_number() ? c.value.get<double>() : 0.0);
        EXPECT_EQ(Json::parse(EventLog::Text(c.value)).dump(), Json::parse(c.text).dump()) << "still parses";
    }
}

TEST(EventLogText, TheShortDigitsReadBackAsTheSameFloat) {
    for (float f : {0.4f, 17.15f, 1e-7f, 0.017f, 1.0f / 3.0f, 2.7182817f, 9.999999e-5f, 65504.0f}) {
        // Read as a double, "0.4" differs from 0.4f widened; narrowing it to float rounds back to
        // the same value, which is what the short digits must preserve.
        double back = Json::parse(EventLog::Text(f)).get<double>();
        EXPECT_EQ(static_cast<float>(back), f) << EventLog::Text(f);
    }
}

TEST_F(EventLogLines, TheFileHasTheShortDigitsAndListenersTheValuesAsEmitted) {
    auto path = std::filesystem::temp_directory_path() / ("sidestrike-floats-" + std::to_string(getpid()) + ".jsonl");
    ASSERT_TRUE(EventLog::OpenFile(path.string()));
    EventCapture log;
    EventLog::Emit("zoom", {{"size", 0.4f}, {"steps", {17.15f}}});
    EventLog::CloseFile();
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // The comma closes the number in the search, so a longer spelling such as 0.4000000059604645
    // would not match.
    EXPECT_NE(line.find(R"("size":0.4,)"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("steps":[17.15])"), std::string::npos) << line;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0]["size"].get<double>(), static_cast<double>(0.4f));
    std::filesystem::remove(path);
}
