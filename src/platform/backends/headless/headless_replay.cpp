/*
 * Plays a recorded run again without a window and reports how it went. A replay comes in as a file
 * named in the options or as text; either way it is parsed first, and one that is refused never
 * reaches the game. PlayReplay then resets the process-wide state, boots the game with options
 * taken from the recording, steps it until the player says the recording is finished, and gathers
 * events, store and divergence. Since clocks, input, services and scenes are shared by the whole
 * process, two replays must not overlap.
 */
#include "platform/backends/headless/headless_replay.h"

#include <cstdio>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/app/presenter.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/event_log.h"
#include "platform/driver/script_run.h"
#include "platform/input/input.h"
#include "platform/object/physics2d.h"
#include "platform/object/world.h"
#include "platform/replay/replay_player.h"
#include "platform/services/ads_service.h"
#include "platform/services/analytics.h"
#include "platform/services/http_client.h"
#include "platform/services/mobile_services.h"
#include "platform/services/service_pump.h"
#include "platform/time/time.h"
#include "platform/time/tweens.h"

namespace {
// Steps the replay for a watching script; the recorded end ends it.
class WatchDriver : public FrameScriptDriver {
public:
    // The check comes before the frame, so a script that waits past the recording's end stops
    // there instead of stepping the game further.
    void Step() override {
        if (ReplayPlayer::Finished()) throw ScriptStop{};
        GameLoop::Frame(GameLoop::StepSeconds);
    }
    void Advance(double seconds) override {
        // Rounds to the nearest whole step: 2.4 steps' worth of seconds runs 2 steps, 2.6 runs 3.
        const long steps = static_cast<long>(seconds / GameLoop::StepSeconds + 0.5);
        for (long i = 0; i < steps; ++i) Step();
    }
};
}  // namespace

ReplayOutcome PlayReplay(const ReplayFile& file, const AppOptions& base, Presenter* presenter,
                         std::function<void(int, int)> resize, const std::vector<ScriptCommand>& watch) {
    ReplayOutcome out;
    AudioClip::RenderOnDemand(true);
    // A run before this one in the same process (a server checks one after another) leaves its
    // clocks, input, services and scene state behind: each replay starts from the process's start.
    World::Get().Clear();
    GameLoop::RunNewRunHooks();  // the game's own one-of-a-kind state
    Tweens::KillAll();
    Physics2D::Reset();
    SceneManager::Reset();
    Advertisement::Reset();
    Mobile::Reset();
    Analytics::Reset();
    Http::Reset();
    Time::Reset();
    EventLog::SetClock(0, 0);
    GameLoop::ResetClock();
    Input::Reset();
    Application::Reset();
    ServicePump::Reset();
    // Added after the resets and before Boot, so events logged while booting are kept too. The
    // lambda writes into the local outcome, so both ways out below must remove it.
    const int listener = EventLog::AddListener([&out](const Json& line) { out.events.push_back(line); });
    const AppOptions options = ReplayPlayer::OptionsFor(file, base);
    GameLoop::SetPresenter(presenter);
    // With no presenter to give a size, the screen takes the recorded one, and recorded size
    // changes go straight to Screen unless the caller passed its own resize.
    if (!presenter) {
        Screen::SetSize(file.screenWidth, file.screenHeight);
        if (!resize) resize = [](int w, int h) { Screen::SetSize(w, h); };
    }
    ReplayPlayer::Begin(file, std::move(resize));
    std::string error;
    // A failed boot leaves no run to step or shut down, so playback, presenter and listener are
    // undone here before returning.
    if (!GameLoop::Boot(options, error)) {
        ReplayPlayer::End();
        GameLoop::SetPresenter(nullptr);
        EventLog::RemoveListener(listener);
        out.exitCode = 1;
        out.error = error;
        return out;
    }
    if (!watch.empty()) {
        WatchDriver driver;
        // The limit of 1e9 seconds is out of reach in practice: the script stops at its own end or
        // at the recording's, and the loop below plays whatever steps are left.
        out.exitCode = RunScriptCommands(driver, watch, 1e9);
    }
    while (!ReplayPlayer::Finished()) GameLoop::Frame(GameLoop::StepSeconds);
    // Copied before Shutdown, so the outcome holds the store as the last step left it.
    out.store = PrefStore::ToJson();
    GameLoop::Shutdown();
    // A divergence outranks the script's result: it sets the code to 1 and supplies the text. The
    // general message is used only when a command failed in a run that matched its recording.
    out.error = ReplayPlayer::Divergence();
    if (!out.error.empty()) out.exitCode = 1;
    if (out.exitCode != 0 && out.error.empty()) out.error = "a script command failed";
    ReplayPlayer::End();
    EventLog::RemoveListener(listener);
    return out;
}

ReplayOutcome PlayReplayText(const std::string& text, const AppOptions& base) {
    ReplayFile file;
    // Returns before PlayReplay, so refused text leaves the process's current state untouched.
    if (std::string why = ReplayFile::Read(text, file); !why.empty()) {
        ReplayOutcome refused;
        refused.exitCode = 2;
        refused.error = why;
        return refused;
    }
    return PlayReplay(file, base);
}

int RunHeadlessReplay(const AppOptions& options, Presenter& presenter, std::function<void(int, int)> resize) {
    ReplayFile file;
    if (std::string why = ReplayFile::Load(options.replay, file); !why.empty()) {
        std::fprintf(stderr, "sidestrike: replay \"%s\" refused: %s\n", options.replay.c_str(), why.c_str());
        return 2;
    }
    std::vector<ScriptCommand> watch;
    std::string error;
    if (!options.script.empty() && !LoadScript(options.script, watch, error)) {
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        return 1;
    }
    // The whole script is checked before the first step, so a tap on its last line refuses the run
    // at the start rather than midway.
    for (const ScriptCommand& c : watch)
        if (c.name != "wait" && c.name != "until" && c.name != "screenshot" && c.name != "quit") {
            std::fprintf(stderr, "sidestrike: script line %d: a replay is only watched: %s would change its run\n",
                         c.line, c.name.c_str());
            return 1;
        }
    ReplayOutcome out = PlayReplay(file, options, &presenter, std::move(resize), watch);
    if (out.exitCode != 0)
        std::fprintf(stderr, "sidestrike: replay \"%s\": %s\n", options.replay.c_str(), out.error.c_str());
    // A log that could not be written turns a success into 1, while a code that is already nonzero
    // stays as it was.
    if (std::string why = EventLog::WriteFailure(); !why.empty()) {
        std::fprintf(stderr, "sidestrike: %s\n", why.c_str());
        if (out.exitCode == 0) out.exitCode = 1;
    }
    return out.exitCode;
}
