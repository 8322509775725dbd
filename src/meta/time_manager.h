#pragma once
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
// compare. One instance lives for the whole run; later copies remove themselves. Each fetch is
// logged as a `time` event {source: "network" or "device", datetime: as the service wrote it, or
// the device's UTC time}.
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

    std::string _apiurl;                                 // the world-time endpoint; empty: never asked at start
    CivilTime _timeData = ZeroDate();                    // the last time obtained, in UTC
    int x = 0;                                           // the last date number computed
    std::string source;                                  // "network" or "device" after a fetch, "" before
    HttpOptions requestOptions{5000, 10000, 64 * 1024};  // a question never waits longer than 10 s

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAnswer(const HttpRequest& answer);

    std::shared_ptr<HttpRequest> request_;  // the question out now, or the last one
};
