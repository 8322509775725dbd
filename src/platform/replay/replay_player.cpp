/*
 * Plays a recorded run back into the game loop through the places where the outside reaches the
 * game. Begin copies the recording, sorts out its clock settings and network answers and installs
 * the hooks; BeforeStep then feeds the other entries just ahead of the step they belong to. Clock
 * reads and network answers are pulled instead, when the game asks. The hooks share one State
 * behind S(), where the first mismatch is kept for Divergence. End lets the hooks go but leaves
 * the State readable.
 */
#include "platform/replay/replay_player.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/json.h"
#include "platform/driver/driver_commands.h"
#include "platform/driver/script.h"
#include "platform/replay/replay_clock.h"
#include "platform/replay/replay_codes.h"
#include "platform/services/device_clock.h"
#include "platform/services/http_client.h"
#include "platform/time/time.h"

namespace {
// A service command's run never steps or taps; should one ever try, the replay stops there.
class NoControl : public DriverControl {
public:
    void Step() override { throw std::runtime_error("a replayed command stepped the game"); }
    void Advance(double) override { Step(); }
    void TapAt(Vector2) override { Step(); }
    void DragAlong(Vector2, Vector2) override { Step(); }
    [[noreturn]] void Quit() override { throw std::runtime_error("a replayed command quit the game"); }
};

struct State {
    bool on = false;
    ReplayFile file;
    size_t next = 0;                           // the next entry to feed
    // These point into file.entries, so that vector must not change once Begin has filled this
    // one.
    std::vector<const ReplayEntry*> settings;  // the clock's settings, in order
    size_t nextSetting = 0;
    ReplayClock clock;
    std::map<long, std::pair<long, Http::Delivered>> answers;  // by request: its step and answer
    std::string divergence;
    std::function<void(int, int)> resize;
};
State& S() {
    static State s;
    return s;
}

// Later mismatches may just follow from the first, so only that one is kept.
void Diverged(const std::string& why) {
    if (S().divergence.empty()) S().divergence = why;
}

void RunCommand(const std::string& text) {
    std::vector<ScriptCommand> parsed;
    std::string error;
    if (!ParseScript(text + "\n", parsed, error) || parsed.size() != 1) return Diverged("a recorded command: " + error);
    const DriverCommand* command = DriverCommands::Find(parsed[0].name);
    if (!command || !command->run) return Diverged("no command \"" + parsed[0].name + "\" in this build");
    NoControl control;
    if (std::string why = command->run(control, parsed[0]); !why.empty()) Diverged(why);
}

void Feed(const ReplayEntry& e) {
    switch (e.code) {
        case 'x':
            RunCommand(e.text);
            return;
        case 'p':
            Application::SetPaused(e.text == "1");
            return;
        case 'e': {
            const size_t sp = e.text.find(' ');
            Json fields = Json::parse(sp == std::string::npos ? "{}" : e.text.substr(sp + 1), nullptr, false);
            if (sp == std::string::npos || !fields.is_object()) return Diverged("a driver's event that does not read");
            EventLog::Emit(e.text.substr(0, sp).c_str(), std::move(fields));
            return;
        }
        case 's': {
            const int w = std::atoi(e.text.c_str());
            const size_t sp = e.text.find(' ');
            // For "1280 720" atoi stops at the space and gives 1280, then 720 from behind it.
            // Without a second number h is 0 and the entry is ignored.
            const int h = sp == std::string::npos ? 0 : std::atoi(e.text.c_str() + sp + 1);
            if (S().resize && w > 0 && h > 0) S().resize(w, h);
            return;
        }
        case 'c':
        case 'n':
            return;  // given back as the game reads the clock or its request is answered
        default:
            if (auto feed = ReplayCodes::ReadFeed(e.code, e.text))
                feed->Apply();
            else
                Diverged("an input entry that does not read: \"" + std::string(1, e.code) + " " + e.text + "\"");
    }
}

// The step about to run is one past frameCount(): at 41, the entries up to step 42 are fed. `next`
// moves on before Feed runs, so an entry that throws is not fed again.
void BeforeStep() {
    State& s = S();
    const long step = Time::frameCount() + 1;
    while (s.next < s.file.entries.size() && s.file.entries[s.next].step <= step) Feed(s.file.entries[s.next++]);
}

// The real clock's value is ignored. A setting is taken before the replayed value is worked out,
// so it counts for this very read, and at most one is taken per read, as the recorder adds at most
// one.
int64_t GiveRead(char kind, int64_t) {
    State& s = S();
    if (s.nextSetting < s.settings.size() && s.clock.Takes(kind, s.settings[s.nextSetting]->text)) ++s.nextSetting;
    if (kind == 'u' && s.clock.Reads('u') == 0 && s.nextSetting == 0)
        Diverged("the game read the device clock before the run did");
    return s.clock.Replay(kind);
}
}  // namespace

AppOptions ReplayPlayer::OptionsFor(const ReplayFile& f, const AppOptions& base) {
    AppOptions o = base;
    o.seed = f.seed;
    o.scene = f.scene;
    o.autoplay = f.autoplay;
    o.clock = f.clock;
    o.worldTime = f.worldTime;
    o.prefs = f.storePath;
    o.storeOpened = true;
    o.screenWidth = f.screenWidth;
    o.screenHeight = f.screenHeight;
    o.headless = f.front == "headless";  // what the services behaved as, whatever plays it now
    o.seconds.reset();
    o.script.clear();
    o.record.clear();
    return o;
}

void ReplayPlayer::Begin(const ReplayFile& file, std::function<void(int, int)> resize) {
    State& s = S();
    s = State{};
    s.on = true;
    s.file = file;
    s.resize = std::move(resize);
    // Taken from the State's own copy, not from the parameter, so the pointers do not depend on
    // how long the caller's file lives.
    for (const ReplayEntry& e : s.file.entries)
        if (e.code == 'c') s.settings.push_back(&e);
    for (const ReplayEntry& e : s.file.entries) {
        if (e.code != 'n') continue;
        // "<request> <status> [error, body]", the texts a JSON array.
        std::istringstream in(e.text);
        // For `7 200 ["","ok"]` the stream takes 7 and 200, and getline gets the array with a
        // leading space, which JSON ignores.
        Http::Delivered d;
        std::string rest;
        if (!(in >> d.request >> d.status)) continue;
        std::getline(in, rest);
        Json parts = Json::parse(rest, nullptr, false);
        if (parts.is_discarded() || parts.size() != 2 || !parts[0].is_string() || !parts[1].is_string()) {
            Diverged("a network answer that does not read");
            continue;
        }
        d.error = parts[0].get<std::string>();
        d.body = parts[1].get<std::string>();
        s.answers[d.request] = {e.step, d};
    }
    Http::SetAnswerSource([](long request, Http::Delivered& answer) {
        auto it = S().answers.find(request);
        // An answer recorded at step 300 is held back while frameCount() is 299, so the game
        // cannot get it earlier than the run did.
        if (it == S().answers.end() || Time::frameCount() < it->second.first) return false;
        answer = it->second.second;
        return true;
    });
    PrefStore::OpenDetached(file.storePath, file.store, file.storeExists);
    DeviceClock::UseSystemClock();
    DeviceClock::SetReadFilter(&GiveRead);
    GameLoop::SetStepHook(&BeforeStep);
}

bool ReplayPlayer::Playing() { return S().on; }
bool ReplayPlayer::Finished() { return Time::frameCount() >= S().file.steps; }
long ReplayPlayer::StepsLeft() { return S().file.steps - Time::frameCount(); }
long ReplayPlayer::WatchFrom() { return S().file.watchFrom; }
// A noted mismatch comes first. Otherwise settings not yet taken count as one, so the answer is a
// verdict only once the recorded steps are played: before that, settings may simply lie ahead.
std::string ReplayPlayer::Divergence() {
    const State& s = S();
    if (s.divergence.empty() && s.nextSetting < s.settings.size())
        return "the game read the device clock less often than the run did";
    return s.divergence;
}

// Only the first call after Begin clears the hooks, so a late one cannot remove those set by
// others since.
void ReplayPlayer::End() {
    if (!S().on) return;
    S().on = false;
    DeviceClock::SetReadFilter({});
    Http::SetAnswerSource({});
    GameLoop::SetStepHook({});
}
