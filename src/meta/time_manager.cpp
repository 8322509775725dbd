#include "meta/time_manager.h"

#include <cstddef>
#include <cstdio>

#include "meta/world_time_setting.h"
#include "platform/base/event_log.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {
bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
bool ValidDate(const CivilTime& t) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1) return false;
    return t.day <= (t.month == 2 && Leap(t.year) ? 29 : days[t.month - 1]);
}

// The answer's date and time are read by hand, not with std::regex: the regex library (and the
// locales it brings) was a tenth of the page's download for three short patterns.
bool Digits(const std::string& s, size_t at, size_t count) {
    if (at + count > s.size()) return false;
    for (size_t i = at; i < at + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
// "hh:mm:ss" at `at`.
bool ClockAt(const std::string& s, size_t at) {
    return Digits(s, at, 2) && at + 8 <= s.size() && s[at + 2] == ':' && Digits(s, at + 3, 2) && s[at + 5] == ':' &&
           Digits(s, at + 6, 2);
}
// The first "hh:mm:ss" in the text, or npos.
size_t FirstClock(const std::string& s) {
    for (size_t at = 0; at + 8 <= s.size(); ++at)
        if (ClockAt(s, at)) return at;
    return std::string::npos;
}
// The zone closing the text after a clock ("Z", "+07:00", "-0330"), with an optional fraction of a
// second before it ("12:00:00.250Z"): the zone as written, or "" when the text does not end so.
std::string ZoneAfterClock(const std::string& s) {
    for (size_t at = 0; at + 8 <= s.size(); ++at) {
        if (!ClockAt(s, at)) continue;
        size_t z = at + 8;
        if (z < s.size() && s[z] == '.' && Digits(s, z + 1, 1)) {
            z += 2;
            while (Digits(s, z, 1)) ++z;
        }
        const std::string zone = s.substr(z);
        if (zone == "Z") return zone;
        if (zone.size() >= 5 && (zone[0] == '+' || zone[0] == '-') && Digits(zone, 1, 2)) {
            if (zone.size() == 6 && zone[3] == ':' && Digits(zone, 4, 2)) return zone;
            if (zone.size() == 5 && Digits(zone, 3, 2)) return zone;
        }
    }
    return "";
}
}  // namespace

TimeManager::TimeManager() : _apiurl(WorldTimeSetting::Endpoint(WorldTimeSetting::Service())) {}

CivilTime TimeManager::ZeroDate() {
    CivilTime t;
    t.year = 1;
    return t;
}

TimeManager& TimeManager::Current() {
    if (!sharedInstance) {
        // Inside a scene build Awake is held back, so the new one is taken at once.
        auto* made = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        if (!sharedInstance) sharedInstance = made;
    }
    return *sharedInstance;
}

void TimeManager::Awake() {
    // Current may already have registered this very object, so only a different one counts as a
    // surplus copy.
    if (sharedInstance && sharedInstance.get() != this) {
        Destroy(gameObject());
        return;
    }
    sharedInstance = this;
    DontDestroyOnLoad(gameObject());
}

void TimeManager::Start() {
    if (sharedInstance.get() == this && !_apiurl.empty()) StartRoutine(getTime());
}

void TimeManager::OnDestroy() {
    // Routines waiting in getTime leave their loop on the cancellation.
    if (request_ && !request_->isDone()) request_->Cancel();
    // A surplus copy being destroyed must leave the surviving instance in place.
    if (sharedInstance.get() == this) sharedInstance = nullptr;
}

Routine TimeManager::getTime() {
    if (!isFetching()) {
        Ref<TimeManager> self = this;
        request_ = Http::Get(
            _apiurl,
            [self](const HttpRequest& answer) {
                if (self) self->OnAnswer(answer);
            },
            requestOptions);
    }
    // Nothing of this object is touched after the wait: it may be gone by then.
    std::shared_ptr<HttpRequest> asked = request_;
    while (!asked->isDone() && !asked->isCancelled()) co_await NextFrame();
}

void TimeManager::OnAnswer(const HttpRequest& answer) {
    std::optional<CivilTime> network, networkUtc;
    std::string refused;  // why an answer that looks like the time is not believed
    if (answer.ok() && answer.status() != 200) {
        // Part of an answer (206) or another success that is not the answer asked for.
        refused = "status " + std::to_string(answer.status());
    } else if (answer.ok()) {
        // The document keeps only the last of two "datetime" members; which one the service meant
        // cannot be told, so neither is taken.
        int datetimes = 0;
        auto count = [&datetimes](int depth, Json::parse_event_t event, Json& parsed) {
            if (depth == 1 && event == Json::parse_event_t::key && parsed == "datetime") ++datetimes;
            return true;
        };
        Json body = Json::parse(answer.body(), count, /*allow_exceptions=*/false);
        if (body.is_object()) {
            auto it = body.find("datetime");
            if (datetimes > 1) {
                refused = "two \"datetime\" members";
            } else if (it != body.end() && it->is_string()) {
                TimeData data{it->get<std::string>()};
                network = ParseDateTime(data.datetime);
                if (network) networkUtc = UtcOf(data.datetime, body);
            }
        }
    } else if (answer.error().empty() && answer.status() >= 300 && answer.status() < 400) {
        refused = "a redirect (status " + std::to_string(answer.status()) + ")";
    }
    if (network) {
        refused = Implausible(*networkUtc);
        if (!refused.empty()) network.reset();
    }
    if (!refused.empty())
        Log::Warning("TimeManager: the world-time answer is not believed (" + refused + "); using the device's clock");
    // The service writes its own zone's wall clock, the fallback is UTC: kept as the UTC instant,
    // a claim and a later check compare the same kind of time whichever answered each.
    _timeData = network ? *networkUtc : DeviceClock::UtcNow();
    source = network ? "network" : "device";
    deviceAgrees_ = false;
    if (network) {
        const int64_t utc = DeviceClock::FromCivil(*networkUtc);
        lastGoodUtcMicros_ = utc;
        lastGoodAt_ = Time::realtimeAsDouble();
        const int64_t apart = utc - DeviceClock::UtcNowMicros();
        deviceAgrees_ = apart <= DayMicros && apart >= -DayMicros;
    }
    EventLog::Emit("time",
                   Json{{"source", source}, {"datetime", DeviceClock::FormatIso(network ? *network : _timeData)}});
}

std::string TimeManager::Implausible(const CivilTime& utc) const {
    const int64_t answer = DeviceClock::FromCivil(utc);
    if (answer - DeviceClock::UtcNowMicros() <= DayMicros) return "";
    // A device clock turned back does not make a true answer false: the last answer believed, run
    // on by the game's own clock since, still vouches for it.
    if (lastGoodUtcMicros_) {
        const int64_t since = static_cast<int64_t>((Time::realtimeAsDouble() - lastGoodAt_) * 1e6);
        if (answer - (*lastGoodUtcMicros_ + since) <= DayMicros) return "";
    }
    return DeviceClock::FormatIso(utc) + " UTC is more than a day ahead of the device's clock";
}

CivilTime TimeManager::UtcOf(const std::string& datetime, const Json& answer) {
    const std::optional<CivilTime> wall = ParseDateTime(datetime);
    if (!wall) return ZeroDate();
    auto ToUtc = [](const CivilTime& local, int offsetSeconds) {
        return DeviceClock::ToCivil(DeviceClock::FromCivil(local) - int64_t(offsetSeconds) * 1000000);
    };
    // The zone written after the time ("+07:00", "Z").
    if (const std::string z = ZoneAfterClock(datetime); !z.empty()) {
        if (z == "Z") return *wall;
        const int sign = z[0] == '-' ? -1 : 1;
        const std::string digits = z.size() == 6 ? z.substr(1, 2) + z.substr(4, 2) : z.substr(1, 4);
        const int offset = sign * (std::stoi(digits.substr(0, 2)) * 3600 + std::stoi(digits.substr(2, 2)) * 60);
        return ToUtc(*wall, offset);
    }
    // No zone on the time itself: the answer's own UTC time, when it has one.
    if (answer.is_object()) {
        auto it = answer.find("utc_datetime");
        if (it != answer.end() && it->is_string())
            if (auto utc = ParseDateTime(it->get<std::string>())) return *utc;
    }
    return *wall;  // a time without any zone is taken as UTC, like the fallback
}

std::optional<CivilTime> TimeManager::ParseDateTime(const std::string& datetime) {
    // A date "yyyy-mm-dd" opening the text, and the first "hh:mm:ss" anywhere in it.
    const bool date = Digits(datetime, 0, 4) && datetime.size() >= 10 && datetime[4] == '-' && Digits(datetime, 5, 2) &&
                      datetime[7] == '-' && Digits(datetime, 8, 2);
    if (!date) return std::nullopt;
    const size_t clock = FirstClock(datetime);
    if (clock == std::string::npos) return std::nullopt;
    auto parsed = DeviceClock::ParseIso(datetime.substr(0, 10) + " " + datetime.substr(clock, 8));
    if (!parsed) return std::nullopt;
    return parsed->local;
}

int TimeManager::getCurrentDateNow() {
    if (!ValidDate(_timeData)) {
        char text[96];
        std::snprintf(text, sizeof text, "no such date: %04d-%02d-%02d", _timeData.year, _timeData.month,
                      _timeData.day);
        Log::Info(std::string(text) + " Exception caught.");
        // An impossible date leaves the previous number standing, or 0 if there has been none.
        return x;
    }
    x = _timeData.day + _timeData.month + _timeData.year;
    return x;
}

int TimeManager::getCurrentCalendarDateNow() const {
    // Month and day get two digits each, so 5 March 2024 gives 20240305 and a later date always
    // gives a larger number.
    return _timeData.year * 10000 + _timeData.month * 100 + _timeData.day;
}

std::string TimeManager::getCurrentTimeNow() const {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", _timeData.hour, _timeData.minute, _timeData.second);
    // Microseconds have six digits and TimeSpan::Parse reads up to seven, so 123456 is written as
    // ".1234560".
    if (_timeData.microsecond > 0) std::snprintf(buf + n, sizeof buf - n, ".%07d", _timeData.microsecond * 10);
    return buf;
}
