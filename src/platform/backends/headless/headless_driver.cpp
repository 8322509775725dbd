#include "platform/backends/headless/headless_driver.h"

#include <cstdio>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/app/presenter.h"
#include "platform/audio/audio_clip.h"
#include "platform/backends/headless/headless_presenter.h"
#include "platform/backends/headless/headless_replay.h"
#include "platform/base/event_log.h"
#include "platform/driver/script_run.h"
#include "platform/replay/replay_recorder.h"
#include "platform/time/time.h"

namespace {
constexpr float FrameSeconds = 1.0f / 60.0f;
// Without a script or --seconds the driver still ends: ten minutes of game time.
constexpr double DefaultLimit = 600;

// Drives fixed frames for the script's commands; taps, drags and `quit` are the shared ones.
class Driver : public FrameScriptDriver {
public:
    explicit Driver(const AppOptions& o) { limit = o.seconds ? *o.seconds : DefaultLimit; }

    void Step() override {
        if (Application::isQuitting()) throw ScriptStop{};
        if (Time::realtimeAsDouble() >= limit - 1e-9) throw ScriptStop{true};
        GameLoop::Frame(FrameSeconds);  // the presenter draws at its end
    }
    void Advance(double seconds) override {
        long frames = static_cast<long>(seconds / FrameSeconds + 0.5);
        for (long i = 0; i < frames; ++i) Step();
    }

    double limit = DefaultLimit;
};
}  // namespace

int RunHeadless(const AppOptions& options, Presenter& presenter) {
    if (!options.replay.empty()) {
        auto* unseen = dynamic_cast<HeadlessPresenter*>(&presenter);
        return RunHeadlessReplay(options, presenter, [unseen](int w, int h) {
            if (unseen) unseen->Resize({w, h});
        });
    }
    std::vector<ScriptCommand> script;
    std::string error;
    if (!options.script.empty() && !LoadScript(options.script, script, error)) {
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    AudioClip::RenderOnDemand(true);  // no audio device reads samples here
    {
        Driver driver(options);
        GameLoop::SetPresenter(&presenter);
        // A run sent to a score server is its recording, so --scores records even without --record.
        const bool record = !options.record.empty() || !options.scores.empty();
        if (record) ReplayRecorder::Begin(options, "headless");
        if (!GameLoop::Boot(options, error)) {
            ReplayRecorder::End();
            std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
            return 1;
        }
        if (record) ReplayRecorder::Booted();
        code = RunScriptCommands(driver, script, driver.limit);
        // Without a script the game runs until --seconds (or the default limit) or a quit.
        if (script.empty()) {
            try {
                driver.Advance(driver.limit);
            } catch (const ScriptStop&) {
            }
        }
    }
    if (const std::string why = ReplayRecorder::Finish(options.record); !why.empty()) {
        std::fprintf(stderr, "sidestrike: the replay was not written: %s\n", why.c_str());
        if (code == 0) code = 1;
    }
    GameLoop::Shutdown();
    if (PrefStore::LastSaveFailed()) {
        // The game played on, but what it would remember is lost: the run must not pass as a success.
        std::fprintf(stderr, "sidestrike: progress not saved: the last save of \"%s\" failed\n",
                     PrefStore::Path().c_str());
        if (code == 0) code = 1;
    }
    if (std::string why = EventLog::WriteFailure(); !why.empty()) {
        // The log is the run's record; one with lines missing is no record of a success.
        std::fprintf(stderr, "sidestrike: %s\n", why.c_str());
        if (code == 0) code = 1;
    }
    return code;
}
