#include "platform/base/event_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "platform/time/time.h"
#include "platform/object/world.h"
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
    id = EventLog::AddListener([&](const Json&) {
        ++calls;
        EventLog::RemoveListener(id);
    });
    EventCapture log;  // a second listener still gets every line
    EventLog::Emit("a");
    EventLog::Emit("b");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(EventLogLines, AFileGetsOneJsonObjectPerLine) {
    auto path = std::filesystem::temp_directory_path() / ("sidestrike-events-" + std::to_string(getpid()) + ".jsonl");
    ASSERT_TRUE(EventLog::OpenFile(path.string()));
    EventLog::Emit("scene", {{"name", "Splash"}});
    EventLog::Emit("quit");
    EventLog::CloseFile();
    std::ifstream in(path);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(Json::parse(first)["name"], "Splash");
    EXPECT_EQ(Json::parse(second)["event"], "quit");
    std::filesystem::remove(path);
    EXPECT_FALSE(EventLog::OpenFile("/no/such/folder/events.jsonl"));
}
