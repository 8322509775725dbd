/*
 * Checks how TimeManager gets the time: it asks a world-time service, turns the answer into a UTC
 * instant and falls back to the device's clock when the answer is missing, malformed or
 * implausible. A question goes out at the manager's first frame, and callers who ask meanwhile
 * share it. The outcome lands in _timeData and source, from which the time text, the date numbers
 * and the agreement with the device are read. Some tests queue answers inside the process and step
 * frames, while others run a loopback server and need real time to pass as well. Settings such as
 * the service's address must be in place before the manager is created.
 */
#include "meta/time_manager.h"

#include <chrono>
#include <regex>
#include <thread>

#include "meta/meta_fixture.h"
#include "meta/world_time_setting.h"
#include "platform/object/game_object.h"
#include "support/loopback_server.h"

namespace {
class TimeManagers : public MetaFixture {
protected:
    // The loops below that reset the game without reloading the managers rely on this call to
    // bring a new manager into being, so it comes after their device clock and options are set.
    static TimeManager& Time() { return TimeManager::Current(); }
    // The device's clock at a known UTC time, so the fallback can be recognised.
    static void DeviceAt(const char* utcIso) { ASSERT_TRUE(DeviceClock::Set(utcIso)); }
    // These values belong to DeviceAt("2026-12-24T05:10:20Z"). A test that uses this helper has to
    // set that time first.
    static void ExpectDeviceTime(const TimeManager& t) {
        EXPECT_EQ(t.source, "device");
        EXPECT_EQ(t._timeData.year, 2026);
        EXPECT_EQ(t._timeData.month, 12);
        EXPECT_EQ(t._timeData.day, 24);
        EXPECT_EQ(t._timeData.hour, 5);  // UTC, not converted to any zone
    }
};
}  // namespace

TEST_F(TimeManagers, ARealServiceAnswerIsKeptAsTheUtcInstantOfItsWallClockTimeAndLoggedAsWritten) {
    // Parsing alone keeps the time as written: the zone is not applied and the fraction is
    // dropped, hence microsecond 0. The shift to UTC is a separate step, UtcOf.
    auto parsed = TimeManager::ParseDateTime("2021-03-05T18:42:07.123456+07:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(DeviceClock::FormatIso(*parsed), "2021-03-05T18:42:07");
    EXPECT_EQ(parsed->microsecond, 0);

    AnswerTime("2021-03-05T18:42:07");  // the start-up question
    EXPECT_EQ(Time().source, "network");
    EXPECT_EQ(Time().getCurrentDateNow(), 2029);
    EXPECT_EQ(Time().x, 2029);
    EXPECT_EQ(Time().getCurrentTimeNow(), "11:42:07") << "18:42:07 at +07:00";
    auto logged = events.Of("time");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["source"], "network");
    // The log keeps the service's local text while the manager keeps UTC, so the two differ by
    // seven hours for the same answer.
    EXPECT_EQ(logged[0]["datetime"], "2021-03-05T18:42:07");
}

TEST_F(TimeManagers, TheUtcInstantFollowsTheZoneWrittenOnTheTimeElseTheAnswersUtcTime) {
    // The offset is taken away from the written time: 02:00 at -03:30 becomes 05:30, and 03:00 at
    // +07:00 becomes 20:00 on the day before. Without a usable zone on the text, utc_datetime from
    // the answer is used, and failing that the time stands as written. That is also why the rows
    // with a trailing space, a bare point or a misplaced colon come back unshifted.
    const struct {
        const char* datetime;
        Json answer;
        const char* utc;
    } cases[] = {
        {"2021-03-05T18:42:07.5+07:00", Json::object(), "2021-03-05T11:42:07"},
        {"2021-03-05T02:00:00-0330", Json::object(), "2021-03-05T05:30:00"},
        {"2021-03-05T03:00:00+07:00", Json::object(), "2021-03-04T20:00:00"},  // the day before in UTC
        {"2021-03-05T11:42:07Z", Json::object(), "2021-03-05T11:42:07"},
        {"2021-03-05T18:42:07", Json{{"utc_datetime", "2021-03-05T11:42:07.1+00:00"}}, "2021-03-05T11:42:07"},
        {"2021-03-05T18:42:07", Json::object(), "2021-03-05T18:42:07"},  // no zone anywhere: as written
        // A zone only counts where it closes the text, straight after the time or its fraction.
        {"2021-03-05T18:42:07+07:00 ", Json::object(), "2021-03-05T18:42:07"},
        {"2021-03-05T18:42:07.+07:00", Json::object(), "2021-03-05T18:42:07"},
        {"2021-03-05T18:42:07+070:0", Json::object(), "2021-03-05T18:42:07"},
        {"2021-03-05T18:42:07.250-01:30", Json::object(), "2021-03-05T20:12:07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceClock::FormatIso(TimeManager::UtcOf(c.datetime, c.answer)), c.utc) << c.datetime;
}

TEST_F(TimeManagers, ParseDateTimeNeedsADateAtTheStartAndATimeSomewhere) {
    // A space may stand in place of the T. The texts refused below include well-formed ones with
    // impossible values, such as month 13, 30 February and hour 25, so the ranges are checked as
    // well as the shape.
    EXPECT_TRUE(TimeManager::ParseDateTime("2021-03-05 18:42:07"));
    for (const char* text : {"", "18:42:07", "on 2021-03-05T18:42:07", "2021-03-05", "2021-13-05T18:42:07",
                             "2021-02-30T10:00:00", "2021-03-05T25:00:00"})
        EXPECT_FALSE(TimeManager::ParseDateTime(text)) << text;
}

TEST_F(TimeManagers, BeforeAnyAnswerTheZeroDateStands) {
    // No frame has run, so the start-up question is not out yet. The date number is day + month +
    // year, and 3 is what day 1, month 1 and year 1 add up to.
    EXPECT_EQ(Time().getCurrentDateNow(), 3);
    EXPECT_EQ(Time().getCurrentTimeNow(), "00:00:00");
}

TEST_F(TimeManagers, EveryBadAnswerFallsBackToTheDeviceClockInUtc) {
    struct Case {
        const char* what;
        std::function<void()> answer;
    };
    // Each entry is a function rather than a ready answer because the resets in the loop come
    // first, and the answer has to be queued after them.
    const Case cases[] = {
        {"status 500", [] { Http::AnswerNextWithStatus(500); }},
        {"not JSON", [] { Http::AnswerNextWithBody("<html>busy</html>"); }},
        {"empty body", [] { Http::AnswerNextWithBody(""); }},
        {"no network", [] { Http::AnswerNextWithNetworkDown(); }},
        {"no datetime", [] { Http::AnswerNextWithBody(R"({"unixtime":1614944527})"); }},
        {"a datetime that is no date", [] { Http::AnswerNextWithBody(R"({"datetime":"soon"})"); }},
        {"JSON that is no object", [] { Http::AnswerNextWithBody("[1,2]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame();
        ResetServices();
        AppOptions::Current().headless = true;
        // The device's clock is set before the manager runs, so the time it falls back to is known
        // and cannot be confused with the real present.
        DeviceAt("2026-12-24T05:10:20Z");
        EventCapture seen;
        Time();  // asks when it starts, at the next frame
        // The answer is queued before the frame that asks. The three frames that follow cover the
        // asking and the delivery.
        c.answer();
        TickFrames(3);
        ExpectDeviceTime(Time());
        // One event for the whole exchange: a failed answer and its fallback are reported
        // together, not as two times.
        ASSERT_EQ(seen.Of("time").size(), 1u);
        EXPECT_EQ(seen.Of("time")[0]["source"], "device");
        // The fallback has a fraction of a second, in seven digits.
        EXPECT_TRUE(std::regex_match(Time().getCurrentTimeNow(), std::regex(R"(05:10:20\.\d{7})")))
            << Time().getCurrentTimeNow();
    }
}

TEST_F(TimeManagers, TheDateNumberIsASumThatRepeatsAndFalls) {
    // Writes the date straight into the manager, so no question is needed. The text must be a
    // valid date, because the parsed result is dereferenced unchecked.
    auto number = [](const char* iso) {
        TimeManager& t = TimeManager::Current();
        t._timeData = *TimeManager::ParseDateTime(iso);
        return t.getCurrentDateNow();
    };
    // 2 + 1 + 2021 and 1 + 2 + 2021 are both 2024, so equal numbers do not prove the same day. The
    // two checks below show it falling overnight, from 2053 to 2024.
    EXPECT_EQ(number("2021-01-02T10:00:00"), number("2021-02-01T10:00:00"));
    EXPECT_EQ(number("2021-01-31T10:00:00"), 2053);
    EXPECT_EQ(number("2021-02-01T10:00:00"), 2024);
    // The calendar date kept beside it does grow.
    Time()._timeData = *TimeManager::ParseDateTime("2021-01-31T10:00:00");
    const int jan31 = Time().getCurrentCalendarDateNow();
    Time()._timeData = *TimeManager::ParseDateTime("2021-02-01T10:00:00");
    // The calendar form puts the year first, then month and day, so 20210131 is followed by
    // 20210201 and later dates compare as greater.
    EXPECT_GT(Time().getCurrentCalendarDateNow(), jan31);
    EXPECT_EQ(jan31, 20210131);
}

TEST_F(TimeManagers, ADateThatCannotBeReadKeepsTheLastNumberAndSaysSo) {
    Time()._timeData = *TimeManager::ParseDateTime("2021-03-05T18:42:07");
    // This call also matters as a step: it leaves 2029 behind as the last good number, which the
    // call with month 13 then returns.
    ASSERT_EQ(Time().getCurrentDateNow(), 2029);
    Time()._timeData.month = 13;
    EXPECT_EQ(Time().getCurrentDateNow(), 2029);
    auto infos = events.Logs("info");
    ASSERT_FALSE(infos.empty());
    EXPECT_NE(infos.back().find(" Exception caught."), std::string::npos) << infos.back();
}

TEST_F(TimeManagers, CallersThatAskWhileAQuestionIsOutShareItsAnswer) {
    // A single frame sends the question, and with nothing queued it stays open for the callers
    // below to join.
    TickFrames(1);  // the start-up question is out
    ASSERT_TRUE(Time().isFetching());
    auto* host = GameObject::Create("host")->AddComponent<TimeManager>();  // a later copy removes itself
    TickFrames(1);
    // Just the address of the copy is compared. It may already be destroyed after the frame above,
    // so host must not be dereferenced here.
    EXPECT_NE(TimeManager::sharedInstance.get(), host);
    // A minimal caller: done turns true when getTime resumes it, which shows that the shared
    // answer reached this routine too.
    struct Waiter : Behaviour {
        bool done = false;
        Routine Wait() {
            co_await TimeManager::Current().getTime();
            done = true;
        }
    };
    auto* a = GameObject::Create("a")->AddComponent<Waiter>();
    auto* b = GameObject::Create("b")->AddComponent<Waiter>();
    a->StartRoutine(a->Wait());
    b->StartRoutine(b->Wait());
    // Counted before another frame runs, so both routines have already joined the open question
    // rather than queued their own for later.
    EXPECT_EQ(Http::Pending(), 1) << "one question for the start-up and both callers";
    AnswerTime("2021-03-05T18:42:07");
    EXPECT_TRUE(a->done);
    EXPECT_TRUE(b->done);
    EXPECT_EQ(events.Of("time").size(), 1u);
    EXPECT_EQ(Time().getCurrentTimeNow(), "11:42:07");
}

TEST_F(TimeManagers, TheServiceIsTheOptionsOrTheBuildsWithThePathOfTheQuestion) {
    // The question's path is added when the address has none or just a closing slash, without
    // doubling the slash. An address with its own path is used unchanged.
    EXPECT_EQ(WorldTimeSetting::Endpoint("http://127.0.0.1:8080"), "http://127.0.0.1:8080/api/ip");
    EXPECT_EQ(WorldTimeSetting::Endpoint("http://127.0.0.1:8080/"), "http://127.0.0.1:8080/api/ip");
    EXPECT_EQ(WorldTimeSetting::Endpoint("http://127.0.0.1:8080/time/now"), "http://127.0.0.1:8080/time/now");
    EXPECT_EQ(Time()._apiurl, WorldTimeSetting::BuildDefault() + "/api/ip");
    AppOptions::Current().worldTime = "http://127.0.0.1:9";
    auto* later = GameObject::Create("TimeManager2")->AddComponent<TimeManager>();
    // The option is read when a manager is created, so the existing one keeps the build's address.
    // Read the copy's address before a frame runs, since a second manager removes itself.
    EXPECT_EQ(later->_apiurl, "http://127.0.0.1:9/api/ip");
}

// Over the loopback network, as a windowed game asks: the answer comes at a later frame and the
// frames before it run on.
TEST_F(TimeManagers, AskTheServiceThatTheOptionNamesOverTheNetwork) {
    struct Case {
        int status;
        const char* body;
        const char* source;
    };
    // Both replies carry the same valid body, so the status alone decides: with 500 the time in
    // the body is not used.
    for (const Case& c : {Case{200, R"({"datetime":"2021-03-05T18:42:07.5+07:00"})", "network"},
                          Case{500, R"({"datetime":"2021-03-05T18:42:07.5+07:00"})", "device"}}) {
        SCOPED_TRACE(c.status);
        ResetGame();
        ResetServices();
        LoopbackServer server(LoopbackServer::Reply(c.status, c.body));
        // The server has to be listening and the option set before Current() creates the manager,
        // which takes its address at that moment.
        AppOptions::Current().worldTime = server.Url("");
        TimeManager& t = TimeManager::Current();
        EXPECT_EQ(t._apiurl, server.Url());
        long frames = 0;
        // An empty source means no outcome yet. The sleep gives the socket real time between
        // frames, and 3000 rounds of at least 2 ms allow six seconds or more before the test gives
        // up.
        for (int i = 0; i < 3000 && t.source.empty(); ++i, ++frames) {
            TickFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(t.source, c.source);
        EXPECT_GT(frames, 1) << "the answer never arrives inside the frame that asked";
        EXPECT_EQ(server.requests(), 1);
        if (c.status == 200) {
            EXPECT_EQ(t.getCurrentTimeNow(), "11:42:07");
        }
    }
}

TEST_F(TimeManagers, AQuestionNobodyAnswersGivesUpAfterItsTimeOutAndTheDeviceClockStandsIn) {
    DeviceAt("2026-12-24T05:10:20Z");
    TickFrames(1);
    ASSERT_TRUE(Time().isFetching());
    // Turns the time-out into frames at 60 a second: 5000 ms would be 300 frames. The checks then
    // fall about ten frames before and ten after the limit, which leaves room for the frame that
    // sent the question.
    const int limitFrames = static_cast<int>(Time().requestOptions.totalTimeoutMs * 60 / 1000);
    TickFrames(limitFrames - 10);
    EXPECT_TRUE(Time().isFetching()) << "still waiting, the frames running on meanwhile";
    EXPECT_TRUE(Time().source.empty());
    TickFrames(20);
    EXPECT_FALSE(Time().isFetching());
    EXPECT_EQ(Time().source, "device");
}

TEST_F(TimeManagers, AnAnswerThatIsNotThePlainOneOrLiesFarAheadFallsBackToTheDeviceWithAWarning) {
    struct Case {
        const char* what;
        std::function<void()> answer;
        const char* named;  // in the warning
    };
    // The first answer is midnight at +07:00, so its warning names 17:00 UTC on the day before.
    // The date is compared and reported after conversion, not as written.
    const Case cases[] = {
        {"the year 2100", [] { Http::AnswerNextWithBody(Answer("2100-01-01T00:00:00")); },
         "2099-12-31T17:00:00 UTC is more than a day ahead of the device's clock"},
        {"the year 9999", [] { Http::AnswerNextWithBody(R"({"datetime":"9999-12-31T23:59:59Z"})"); },
         "9999-12-31T23:59:59 UTC is more than a day ahead"},
        {"two datetimes",
         [] {
             // The first of the two times is exactly the device's own and the second is an hour
             // later. Either would be believed alone, so the answer is refused for being
             // ambiguous, not for its date.
             Http::AnswerNextWithBody(
                 R"({"datetime":"2027-01-03T17:00:00+07:00","datetime":"2027-01-03T18:00:00+07:00"})");
         },
         "two \"datetime\" members"},
        {"part of an answer", [] { Http::AnswerNextWithStatus(206); }, "status 206"},
        {"a redirect", [] { Http::AnswerNextWithStatus(302); }, "a redirect (status 302)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame();
        ResetServices();
        AppOptions::Current().headless = true;
        DeviceAt("2027-01-03T10:00:00Z");
        EventCapture seen;
        Time();
        c.answer();
        TickFrames(3);
        EXPECT_EQ(Time().source, "device");
        EXPECT_EQ(DeviceClock::FormatIso(Time()._timeData), "2027-01-03T10:00:00");
        // The time in use is the device's own, yet this is false: agreement means a believed
        // service answer that matches the device, and here there is none.
        EXPECT_FALSE(Time().deviceAgrees());
        const auto warnings = seen.Logs("warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("using the device's clock"), std::string::npos) << warnings[0];
    }
}

TEST_F(TimeManagers, AnAnswerWithinADayOfTheDeviceOrOfTheLastAnswerBelievedIsBelieved) {
    DeviceAt("2027-01-03T10:00:00Z");
    // 16:00 at +07:00 is 09:00 UTC on 4 January, 23 hours after the device's 10:00 on 3 January
    // and so just inside the limit of a day.
    AnswerTime("2027-01-04T16:00:00");  // 23 hours ahead of the device (09:00 UTC the next day)
    EXPECT_EQ(Time().source, "network");
    EXPECT_EQ(DeviceClock::FormatIso(Time()._timeData), "2027-01-04T09:00:00");
    EXPECT_TRUE(Time().deviceAgrees()) << "within a day";

    // The phone's clock is turned back three days; the service, right all along, still vouches
    // for itself through the answer it gave a moment ago.
    DeviceAt("2027-01-01T10:00:00Z");
    // The start-up question has been answered, so a new one must be started by hand before the
    // next answer is queued.
    Time().StartRoutine(Time().getTime());
    AnswerTime("2027-01-04T16:00:10");
    // The answer is 71 hours ahead of the device but ten seconds after the last one believed, and
    // being near either is enough. deviceAgrees looks at the device alone, so it turns false.
    EXPECT_EQ(Time().source, "network");
    EXPECT_FALSE(Time().deviceAgrees()) << "three days apart";
    EXPECT_TRUE(events.Logs("warning").empty());
}

// Over the loopback network: a redirect is not followed (the service named is the one asked), and
// an answer in part is not taken for the whole.
TEST_F(TimeManagers, OverTheNetworkARedirectIsNotFollowedAndAPartialAnswerIsNotTaken) {
    // This server would answer with the year 2100. It lives outside the loop so that its request
    // count covers both replies.
    LoopbackServer elsewhere(LoopbackServer::Reply(200, R"({"datetime":"2100-01-01T00:00:00Z"})"));
    const std::string body = R"({"datetime":"2021-03-05T18:42:07.5+07:00"})";
    const std::string redirect =
        "HTTP/1.1 302 Found\r\nLocation: " + elsewhere.Url() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // The 206 reply carries a body that would be accepted with status 200, so refusing it rests on
    // the status and not on the content.
    for (const std::string& reply : {redirect, LoopbackServer::Reply(206, body)}) {
        SCOPED_TRACE(reply.substr(0, 12));
        ResetGame();
        ResetServices();
        EventCapture seen;
        LoopbackServer server(reply);
        AppOptions::Current().worldTime = server.Url("");
        TimeManager& t = TimeManager::Current();
        for (int i = 0; i < 3000 && t.source.empty(); ++i) {
            TickFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(t.source, "device");
        EXPECT_EQ(server.requests(), 1);
        // The one warning accounts for the refusal, and the single request above shows that the
        // manager does not ask again before turning to the device's clock.
        EXPECT_EQ(seen.Logs("warning").size(), 1u);
    }
    EXPECT_EQ(elsewhere.requests(), 0) << "the redirect was not followed";
}
