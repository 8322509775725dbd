#include "ui/dialogs/run_result_report.h"

#include <algorithm>
#include <cstdint>

#include "core/game_info.h"
#include "core/if_alive.h"
#include "platform/app/game_loop.h"
#include "platform/base/event_log.h"
#include "platform/replay/replay_shelf.h"
#include "services/save_folder_file.h"
#include "services/service_plug.h"

namespace {

// The run being played as the server will prove it.
struct RunTally {
    long start = 0;
    std::string scene;
    int64_t kills = 0;
    int64_t bestWave = 0;
    int64_t wins = 0;
    int64_t coins = 0;  // the balance last seen
    int64_t rises = 0;  // coins gained since the run began or since its last result
    std::string keptFile;
    int64_t risesAtResult = 0;  // the rises before the result: the payment after it is the dialog's
    bool resultPending = false;
};
RunTally tally;

bool RunScene(const std::string& scene) {
    return scene == "GamePlay" || scene == "Endless" || scene == "StickDuel" || scene == "CubeRunner";
}

const char* MomentOf(const std::string& dialog) {
    if (dialog == "WinDialog") return "win";
    if (dialog == "LoseDialog") return "lose";
    if (dialog == "EndlessDialog") return "endless";
    return nullptr;
}

void ResultShown(const char* moment, int64_t payment) {
    tally.resultPending = false;
    RunClaim claim{tally.kills, tally.bestWave, tally.risesAtResult + std::max<int64_t>(payment, 0), tally.wins};
    // The next part of a revived run earns from here on; what came before was this result's.
    tally.rises = 0;
    if (tally.keptFile.empty() || !ServicePlug::ReportsToServer()) return;
    std::optional<std::string> bytes = SaveFolderFile::Read(tally.keptFile, ReplayShelf::MaxRunBytes);
    if (!bytes) return;
    IfAlive(&ServicePlug::SubmitRun, RunSubmission{std::move(*bytes), claim, moment});
}

void Follow(const Json& line) {
    const std::string event = line.value("event", "");
    if (event == "scene") {
        const std::string scene = line.value("name", "");
        if (!RunScene(scene)) return;
        tally = RunTally{};
        tally.start = line.value("frame", 0L);
        tally.scene = scene;
        // Read only for a server: a game that reports nowhere does exactly what it did.
        tally.coins = ServicePlug::ReportsToServer() ? GameInfo::COIN.Value() : 0;
    } else if (event == "coins") {
        const int64_t value = line.value("value", int64_t{0});
        if (value > tally.coins) tally.rises += value - tally.coins;
        tally.coins = value;
    } else if (event == "enemy_dead") {
        // The adventure's kills are the board's; the endless run's are not.
        if (tally.scene == "GamePlay") ++tally.kills;
    } else if (event == "endless_wave") {
        tally.bestWave = std::max(tally.bestWave, line.value("wave", int64_t{0}));
    } else if (event == "level_end") {
        if (line.value("result", "") == "win") tally.wins = 1;
    } else if (event == "dialog" && tally.resultPending) {
        if (const char* moment = MomentOf(line.value("name", ""))) ResultShown(moment, line.value("coins", int64_t{0}));
    }
}

const StartupHook followRuns(1, [] {
    static int listener = -1;
    if (listener >= 0) EventLog::RemoveListener(listener);
    tally = RunTally{};
    listener = EventLog::AddListener(&Follow);
});

}  // namespace

long RunResultReport::RunStart() { return tally.start; }

void RunResultReport::Kept(const std::string& keptFile) {
    tally.keptFile = keptFile;
    tally.risesAtResult = tally.rises;
    tally.resultPending = true;
}
