/*
 * Records a run by observing the places where the outside reaches the game and turning what passes
 * there into stamped entries. Begin must come before the boot, to copy the store as it stands, and
 * Booted after it, for the seed and the screen. The observers set by Begin add their entries to
 * one shared ReplayFile through Add. Current hands out a copy of that file, and Finish saves it if
 * asked and ends the recording.
 */
#include "platform/replay/replay_recorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/app/screen.h"
#include "platform/base/json.h"
#include "platform/driver/driver_commands.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/replay/replay_clock.h"
#include "platform/replay/replay_codes.h"
#include "platform/services/device_clock.h"
#include "platform/services/http_client.h"
#include "platform/time/time.h"

namespace {
struct State {
    bool on = false;
    ReplayFile file;
    int width = 0, height = 0;  // the screen last recorded
    ReplayClock clock;
};
State& S() {
    static State s;
    return s;
}

// Fed from outside, between steps: it enters the next one.
long NextStep() { return Time::frameCount() + 1; }

// Looks at the last entry only: moves a and b in step 10 leave just b, but with a press between
// them all three are kept, so the press keeps its place.
void Add(long step, char code, std::string text) {
    auto& entries = S().file.entries;
    // Moves within one step only leave where the pointer ended up, unless something came between.
    if (code == 'm' && !entries.empty() && entries.back().code == 'm' && entries.back().step == step) {
        entries.back().text = std::move(text);
        return;
    }
    entries.push_back(ReplayEntry{step, code, std::move(text)});
}

// A recording's name: random, from outside the game's own generator, whose draws are the run.
std::string NewSession() {
    // Two draws of eight digits each give 16 lowercase hex digits, within the 8 to 64 that
    // ReplayFile::Read accepts.
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

void NoteScreen() {
    const int w = Screen::width(), h = Screen::height();
    // Booted has set the starting size, so after it only a real change adds an entry.
    if (w == S().width && h == S().height) return;
    S().width = w;
    S().height = h;
    Add(NextStep(), 's', std::to_string(w) + " " + std::to_string(h));
}
}  // namespace

void ReplayRecorder::Begin(const AppOptions& options, const std::string& front) {
    State& s = S();
    s = State{};
    s.on = true;
    ReplayFile& f = s.file;
    f.game = Application::version();
    f.session = NewSession();
    f.front = front;
    f.scene = options.scene;
    f.autoplay = options.autoplay;
    f.clock = options.clock;
    f.worldTime = options.worldTime;
    f.storePath = options.prefs.empty() ? PrefStore::DefaultPath() : options.prefs;
    std::error_code ec;
    // With the error code a missing path gives false rather than an exception, and storeExists
    // stays false. The file is read as binary, so its bytes are kept as they are.
    if (std::filesystem::is_regular_file(f.storePath, ec)) {
        std::ifstream in(f.storePath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        f.storeExists = true;
        f.store = ss.str();
    }
    InputFeed::SetObserver([](const InputFeed& feed) {
        if (GameLoop::Stepping()) return;  // the built-in player: the game plays it again itself
        // Where the pointer wanders while nothing is pressed is read by nothing: a press brings its
        // own position. A mouse moved about would otherwise write a line every step.
        if (feed.kind == InputFeed::Kind::Move && !Input::GetMouseButton(0)) return;
        // The kind's own value is the entry code, so a new kind also needs its letter in the list
        // ReplayFile::Read accepts.
        Add(NextStep(), static_cast<char>(feed.kind), ReplayCodes::FeedText(feed));
    });
    DriverCommands::SetReplayedObserver([](const ScriptCommand& c) {
        std::string text = c.name;
        for (const std::string& a : c.args) text += " " + a;
        Add(NextStep(), 'x', text);
    });
    DriverCommands::SetOwnEventObserver(&ReplayRecorder::FrontEvent);
    Application::SetPauseObserver([](bool paused) {
        if (!GameLoop::Stepping()) Add(NextStep(), 'p', paused ? "1" : "0");
    });
    DeviceClock::SetReadFilter([](char kind, int64_t value) -> int64_t {
        State& st = S();
        const int64_t given = st.clock.Read(kind, value);
        if (st.clock.changed) {
            // A read inside step 12 is stamped 12, and one between steps 12 and 13 is stamped 13.
            // Reads that leave the clock unchanged add no entry.
            const long step = GameLoop::Stepping() ? Time::frameCount() : NextStep();
            Add(step, 'c', st.clock.Entry(kind));
        }
        return given;
    });
    Http::SetAnswerRecorder([](const Http::Delivered& d) {
        // Both texts go into one JSON array, so that spaces and line breaks in them cannot break
        // up the entry's line.
        const Json texts = Json::array({d.error, d.body});
        Add(GameLoop::Stepping() ? Time::frameCount() : NextStep(), 'n',
            std::to_string(d.request) + " " + std::to_string(d.status) + " " +
                texts.dump(-1, ' ', false, Json::error_handler_t::replace));
    });
    GameLoop::SetStepHook([] { NoteScreen(); });
}

void ReplayRecorder::Booted() {
    State& s = S();
    s.file.seed = GameLoop::Seed();
    s.width = s.file.screenWidth = Screen::width();
    s.height = s.file.screenHeight = Screen::height();
}

bool ReplayRecorder::Recording() { return S().on; }

void ReplayRecorder::FrontEvent(const std::string& event, const Json& fields) {
    if (!S().on) return;
    Add(NextStep(), 'e', event + " " + fields.dump(-1, ' ', false, Json::error_handler_t::replace));
}

ReplayFile ReplayRecorder::Current() {
    ReplayFile f = S().file;
    f.steps = Time::frameCount();
    return f;
}

std::string ReplayRecorder::Finish(const std::string& file) {
    if (!Recording()) return "";
    std::string why = file.empty() ? "" : ReplayFile::SaveAtomically(file, Current().Write());
    // Runs even if saving failed, so the observers are gone whatever `why` says.
    End();
    return why;
}

void ReplayRecorder::End() {
    // The player uses the same read filter and step hook, so an End without a recording must not
    // clear them.
    if (!S().on) return;
    S().on = false;
    InputFeed::SetObserver({});
    DriverCommands::SetReplayedObserver({});
    DriverCommands::SetOwnEventObserver({});
    Application::SetPauseObserver({});
    DeviceClock::SetReadFilter({});
    Http::SetAnswerRecorder({});
    GameLoop::SetStepHook({});
}
