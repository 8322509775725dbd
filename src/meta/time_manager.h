#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/json.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/services/device_clock.h"
#include "platform/services/http_client.h"
#include "platform/time/routine.h"

// The member of the world-time service's answer that the game reads.
struct TimeData {
    std::string datetime;  // ISO 8601, beginning with the date
};

// The date and time from a public world-time service, so the daily gift cannot be hurried by
// turning the phone's clock on; the device's UTC clock stands in when the service cannot be asked
// or answers badly. Either way the time is kept as its UTC instant, so times from the two sources
// compare. An answer that claims success but is not the plain one (a status other than 200, a
// redirect, two "datetime" members) or that lies more than a day ahead of both the device's clock
// and the last answer believed is a bad answer too, and says so in a warning: a date years on would
// otherwise be stored with a claim and hold the gift back long after the service is right again.
// One instance lives for the whole run; later copies remove themselves. Each fetch is logged as a
// `time` event {source: "network" or "device", datetime: as the service wrote it, or the device's
// UTC time}.
class TimeManager : public Behaviour {
public:
    static inline Ref<TimeManager> sharedInstance;
    TimeManager();  // asks the service of --world-time, or the build's default
    // The surviving instance, made on the spot when no scene or start-up has made one.
    static TimeManager& Current();

    // Asks the service and waits for its answer (or the fallback). Routines await it before every
    // check. While one question is out, later callers wait for the same answer instead of asking
    // again, so the service sees at most one request at a time from this game.
    Routine getTime();
    bool isFetching() const { return request_ && !request_->isDone(); }

    // The wall-clock time the service wrote: its date and its hh:mm:ss, fraction and zone dropped.
    // Empty when the text holds no such date and time.
    static std::optional<CivilTime> ParseDateTime(const std::string& datetime);
    // The UTC instant of the answer's `datetime`: by the zone written on it, else by the answer's
    // "utc_datetime", else as written. Year 1 when `datetime` does not read.
    static CivilTime UtcOf(const std::string& datetime, const Json& answer);

    // Day + month + year of the last time obtained, kept in `x`. Not a day key: 2 January and
    // 1 February give the same number. Written to "_date" for stores that still compare it.
    int getCurrentDateNow();
    // The calendar date of the last time obtained as yyyymmdd, which grows with the date.
    int getCurrentCalendarDateNow() const;
    // The time of day of the last time obtained, hh:mm:ss with a seven-digit fraction when it has one.
    std::string getCurrentTimeNow() const;

    static CivilTime ZeroDate();  // year 1, 1 January, midnight

    // The last time came from the service and the device's clock read within a day of it: a time
    // two sources agree on, which a stored claim lying after it cannot outweigh.
    bool deviceAgrees() const { return deviceAgrees_; }
    static constexpr int64_t DayMicros = int64_t(24) * 3600 * 1000000;  // how far apart is too far

    std::string _apiurl;               // the world-time endpoint; empty: never asked at start
    CivilTime _timeData = ZeroDate();  // the last time obtained, in UTC
    int x = 0;                         // the last date number computed
    std::string source;                // "network" or "device" after a fetch, "" before
    // A question never waits longer than 10 s; a redirect is an answer of its own (a bad one).
    HttpOptions requestOptions{5000, 10000, 64 * 1024, false};

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAnswer(const HttpRequest& answer);
    // Why the service's time is not believed ("" when it is): far ahead of the device and of the
    // last answer believed.
    std::string Implausible(const CivilTime& utc) const;

    std::shared_ptr<HttpRequest> request_;  // the question out now, or the last one
    // The last answer believed, as its UTC instant and the game's real time when it came: a clock
    // of its own that a turned device clock does not move.
    std::optional<int64_t> lastGoodUtcMicros_;
    double lastGoodAt_ = 0;  // real seconds
    bool deviceAgrees_ = false;
};
