// The page's frame loop: the same game loop as the desktop's, driven by the browser's animation
// frames. The save folder is read back from the browser's storage before the game boots, and the
// event log goes to the console.
#include "platform/backends/web/web_app.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/loop_report.h"
#include "platform/app/page_query.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/backends/web/web_page.h"
#include "platform/backends/web/web_presenter.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/replay/replay_recorder.h"
#include "platform/services/device_clock.h"
#include "platform/services/haptics.h"
#include "platform/services/open_url.h"
#include "platform/services/save_transfer.h"
#include "platform/services/share_sheet.h"
#include "platform/time/time.h"

namespace {
constexpr const char* SaveFolder = "/save";
constexpr double ReportEveryMs = 5000;  // --verbose: frame times to the console this often

struct Page {
    AppOptions options;
    std::unique_ptr<WebPresenter> presenter;
    std::unique_ptr<LoopReport> report;  // between shown frames; a frame's own update and drawing
    double last = 0;
    bool closed = false;
    double nextReport = 0;
} page;

// The game's answer to a save file the page's picker refused; kept until the player has picked.
SaveTransfer::Refused pendingRefusal;

void Close() {
    if (page.closed) return;
    page.closed = true;
    emscripten_cancel_main_loop();
    page.report->Flush();
    ReplayRecorder::End();
    GameLoop::Shutdown();
    sidestrike_page_closed();
}

void Frame() {
    const double now = emscripten_get_now();
    const double dt = (now - page.last) / 1000.0;
    page.last = now;
    LoopReport& report = *page.report;
    report.Between(dt);
    GameLoop::Advance(dt);  // fixed steps for the time that passed, then the latest drawn
    const double worked = emscripten_get_now();
    report.Work((worked - now) / 1000.0);
    sidestrike_page_frame_work(now, worked);
    if (!report.shown() && page.presenter->shown()) {
        report.FirstFrame(emscripten_get_now(), " of the page", page.presenter->Size(),
                          "our own rasteriser on a canvas");
        page.nextReport = now + ReportEveryMs;
        sidestrike_page_loaded();
    }
    if (page.options.verbose && report.shown() && now >= page.nextReport) {
        report.Flush();
        page.nextReport = now + ReportEveryMs;
    }
    if (page.options.seconds && Time::realtimeAsDouble() >= *page.options.seconds) Application::Quit();
    if (Application::isQuitting()) Close();
}

void Fail(const std::string& why) {
    std::fprintf(stderr, "error: sidestrike: %s\n", why.c_str());
    sidestrike_page_closed();
}
}  // namespace

// The file picked after the game's "import save" key was refused: why, in the store's words.
extern "C" EMSCRIPTEN_KEEPALIVE void sidestrike_web_save_refused(const char* why) {
    if (pendingRefusal) pendingRefusal(why ? why : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE void sidestrike_web_store_ready(int ok) {
    if (!ok)
        Log::Warning("the browser's storage could not be read: this visit starts from an empty save", Log::ForPerson);
    page.presenter = std::make_unique<WebPresenter>();
    GameLoop::SetPresenter(page.presenter.get());
    UrlOpener::SetHook([](const std::string& url) { return sidestrike_page_open_url(url.c_str()) != 0; });
    ShareSheet::SetHook([](const std::vector<unsigned char>& png, const std::string& name, const std::string& message) {
        return !png.empty() &&
               sidestrike_page_share(png.data(), static_cast<int>(png.size()), name.c_str(), message.c_str()) != 0;
    });
    Haptics::SetHook([](int ms) { sidestrike_page_vibrate(ms); });
    SaveTransfer::SetExportHook([] {
        sidestrike_page_save_download();
        return std::string("sidestrike-save.json in your downloads");
    });
    SaveTransfer::SetImportHook([](SaveTransfer::Refused refused) {
        pendingRefusal = std::move(refused);
        sidestrike_page_save_pick();
    });
    // The page's own menu (the save's export and import) shows only where a player is between fights.
    EventLog::AddListener([](const Json& line) {
        if (line.value("event", std::string()) == "scene")
            sidestrike_page_scene(line.value("name", std::string()).c_str());
    });
    // Sounds are made as they are first played: the page has no thread to make them ahead on.
    AudioClip::RenderOnDemand(true);
    // Every run is recorded, as in the window: its result keeps it in the save folder's replays/,
    // which the page offers for download.
    ReplayRecorder::Begin(page.options, "page");
    std::string error;
    if (!GameLoop::Boot(page.options, error)) {
        ReplayRecorder::End();
        GameLoop::SetPresenter(nullptr);
        return Fail(error);
    }
    ReplayRecorder::Booted();
    if (sidestrike_page_audio_start(AudioMixer::SampleRate))
        AudioMixer::Get().SetDeviceAttached(true);
    else
        Log::Warning("no audio in this browser at " + std::to_string(AudioMixer::SampleRate) + " Hz: playing silent",
                     Log::ForPerson);
    page.last = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, 0);
}

int RunPage() {
    char* query = sidestrike_page_query();
    std::vector<std::string> args;
    std::string error;
    const bool taken = PageQueryArgs(query ? query : "", args, error);
    std::free(query);
    if (!taken) {
        Fail(error);
        return 1;
    }
    if (!AppOptions::Parse(args, page.options, error)) {
        Fail(error);
        return 1;
    }
    Log::SetVerbose(page.options.verbose);
    if (!page.options.clock.empty() && !DeviceClock::Set(page.options.clock, &error)) {
        Fail("clock " + page.options.clock + ": " + error);
        return 1;
    }
    page.options.events = "-";  // each event a line on the console
    page.options.assets = "/assets";
    page.options.prefs = std::string(SaveFolder) + "/prefs.json";
    page.report = std::make_unique<LoopReport>(page.options.verbose, true);
    sidestrike_page_start();
    sidestrike_page_store_mount(SaveFolder);
    return 0;
}
