// The game in a page: the same loop as the desktop's, driven by the browser's animation frames.
// The save folder is read back from the browser's storage before the game boots; options come from
// the page address (?scene=GamePlay&autoplay&verbose), and the event log goes to the console.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/page_query.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/backends/web/web_page.h"
#include "platform/backends/web/web_presenter.h"
#include "platform/base/log.h"
#include "platform/services/device_clock.h"
#include "platform/services/open_url.h"
#include "platform/time/frame_times.h"
#include "platform/time/time.h"

namespace {
constexpr const char* SaveFolder = "/save";
constexpr double ReportEveryMs = 5000;  // --verbose: frame times to the console this often

struct Page {
    AppOptions options;
    std::unique_ptr<WebPresenter> presenter;
    double last = 0;
    bool shown = false;
    bool closed = false;
    FrameTimes times, work;  // between shown frames; a frame's own update and drawing
    double nextReport = 0;
} page;

void Report() {
    Log::Info(page.times.Summary());
    Log::Info(page.work.Summary("frame work"));
    page.times = {};
    page.work = {};
}

void Close() {
    if (page.closed) return;
    page.closed = true;
    emscripten_cancel_main_loop();
    if (page.options.verbose) Report();
    GameLoop::Shutdown();
    sidestrike_page_closed();
}

void Frame() {
    const double now = emscripten_get_now();
    const double dt = (now - page.last) / 1000.0;
    page.last = now;
    if (page.options.verbose && page.shown) page.times.Add(dt);
    GameLoop::Frame(static_cast<float>(dt));
    if (page.options.verbose && page.shown) page.work.Add((emscripten_get_now() - now) / 1000.0);
    if (!page.shown && page.presenter->shown()) {
        page.shown = true;
        const ScreenSize s = page.presenter->Size();
        Log::Info("first frame shown after " + std::to_string(static_cast<int>(emscripten_get_now() + 0.5)) +
                  " ms of the page (" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                  ", our own rasteriser on a canvas)");
        page.nextReport = now + ReportEveryMs;
        sidestrike_page_loaded();
    }
    if (page.options.verbose && page.shown && now >= page.nextReport) {
        Report();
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

extern "C" EMSCRIPTEN_KEEPALIVE void sidestrike_web_store_ready(int ok) {
    if (!ok) Log::Warning("the browser's storage could not be read: this visit starts from an empty save");
    page.presenter = std::make_unique<WebPresenter>();
    GameLoop::SetPresenter(page.presenter.get());
    UrlOpener::SetHook([](const std::string& url) { return sidestrike_page_open_url(url.c_str()) != 0; });
    // Sounds are made as they are first played: the page has no thread to make them ahead on.
    AudioClip::RenderOnDemand(true);
    std::string error;
    if (!GameLoop::Boot(page.options, error)) {
        GameLoop::SetPresenter(nullptr);
        return Fail(error);
    }
    if (sidestrike_page_audio_start(AudioMixer::SampleRate))
        AudioMixer::Get().SetDeviceAttached(true);
    else
        Log::Warning("no audio in this browser at " + std::to_string(AudioMixer::SampleRate) + " Hz: playing silent");
    page.last = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, 0);
}

int main() {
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
    sidestrike_page_start();
    sidestrike_page_store_mount(SaveFolder);
    return 0;
}
