#include "platform/app/game_loop.h"

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/folder_sync.h"
#include "platform/app/pref_store.h"
#include "platform/app/presenter.h"
#include "platform/app/resources.h"
#include "platform/app/save_notice.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {
Presenter* current = nullptr;
bool stepping = false;
unsigned long long bootSeed = 0;
double owed = 0;  // seconds of real time the steps run so far are behind
// Real time within this much of a whole number of steps counts as that many: a display's frames
// jitter around 1/60 s and must not alternate between none and two steps.
constexpr double StepSlack = 0.002;
std::function<void()>& StepHook() {
    static std::function<void()> hook;
    return hook;
}

void RunStep(float realDelta) {
    if (StepHook()) StepHook()();
    stepping = true;
    World::Get().Tick(realDelta);
    PrefStore::Tick(Time::realtimeAsDouble());
    SaveNotice::Follow(PrefStore::LastSaveFailed());
    stepping = false;
    Input::BeginFrame();
}

std::multimap<int, std::function<void()>>& Hooks() {
    static std::multimap<int, std::function<void()>> hooks;
    return hooks;
}

// Assets next to the program win over the build tree's, so an installed copy finds its own.
std::string FindAssets() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "Skeletons", ec)) return beside.string();
    }
    return SIDESTRIKE_ASSETS_DIR;
}
}  // namespace

void GameLoop::SetPresenter(Presenter* presenter) { current = presenter; }
Presenter* GameLoop::presenter() { return current; }

void GameLoop::AddStartupHook(int order, std::function<void()> hook) { Hooks().emplace(order, std::move(hook)); }

namespace {
std::vector<std::function<void()>>& NewRunHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void GameLoop::AddNewRunHook(std::function<void()> hook) { NewRunHooks().push_back(std::move(hook)); }
void GameLoop::RunNewRunHooks() {
    for (auto& hook : NewRunHooks()) hook();
}

bool GameLoop::Boot(const AppOptions& options, std::string& error) {
    AppOptions::Current() = options;
    if (!options.events.empty() && !EventLog::OpenFile(options.events)) {
        error = "cannot open the event log \"" + options.events + "\": " + std::strerror(errno);
        return false;
    }
    // Without its assets nothing can be built: one clear line rather than a game of empty scenes.
    const std::string assets = options.assets.empty() ? FindAssets() : options.assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        error = "no assets folder at \"" + assets + "\"";
        return false;
    }
    Resources::SetRoot(assets);
    // A folder without the records the game is made of (an empty or a wrong folder) would start a
    // game of nothing but errors: one line names what is missing instead.
    if (const auto empty = Resources::EmptyRequiredFolders(); !empty.empty()) {
        std::string names;
        for (const std::string& folder : empty) names += (names.empty() ? "" : ", ") + folder;
        error = "the assets folder \"" + assets + "\" has no records in " + names;
        return false;
    }
    Resources::Prefetch("Skeletons");  // the largest records, parsed while the rest starts up
    // A replay opens its recorded store itself, detached from the disk.
    if (!options.storeOpened) PrefStore::Open(options.prefs.empty() ? PrefStore::DefaultPath() : options.prefs);
    unsigned long long seed =
        options.seed ? *options.seed
                     : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                           static_cast<unsigned long long>(getpid());
    Random::InitState(seed);
    bootSeed = seed;

    std::string first = options.scene.empty() ? StartScene : options.scene;
    if (!SceneManager::HasScene(first)) {
        std::string names;
        for (auto& n : SceneManager::SceneNames()) names += (names.empty() ? "" : ", ") + n;
        error = "no scene named \"" + first + "\" (scenes: " + names + ")";
        return false;
    }
    for (auto& [order, hook] : Hooks()) hook();
    SceneManager::LoadScene(first);
    // The first scene is built before the first frame is shown, not a frame late.
    SceneManager::ProcessPending();
    return true;
}

void GameLoop::Frame(float realDelta) {
    RunStep(realDelta);
    if (current) current->DrawFrame();
}

int GameLoop::Advance(double realDelta, int maxSteps) {
    owed += realDelta < 0 ? 0 : realDelta > Time::MaxDelta ? Time::MaxDelta : realDelta;
    int steps = 0;
    if (maxSteps > MaxStepsPerFrame) maxSteps = MaxStepsPerFrame;
    while (owed + StepSlack >= StepSeconds && steps < maxSteps) {
        RunStep(StepSeconds);
        owed -= StepSeconds;
        ++steps;
        if (Application::isQuitting()) break;
    }
    if (steps == maxSteps && owed > StepSeconds) owed = 0;
    if (owed < -StepSlack) owed = -StepSlack;
    if (current) current->DrawFrame();
    return steps;
}

void GameLoop::StepUnseen() { RunStep(StepSeconds); }
bool GameLoop::Stepping() { return stepping; }
void GameLoop::ResetClock() { owed = 0; }
unsigned long long GameLoop::Seed() { return bootSeed; }
void GameLoop::SetStepHook(std::function<void()> hook) { StepHook() = std::move(hook); }

void GameLoop::Shutdown() {
    owed = 0;
    Application::NotifyQuit();
    World::Get().Clear();
    // Destroy hooks of the torn-down objects may still have written to the store.
    if (PrefStore::Dirty()) PrefStore::Save();
    FolderSync::Wait();  // the last save is on the disk before the game says it has quit
    EventLog::Emit("quit");
    EventLog::CloseFile();
    current = nullptr;
}
