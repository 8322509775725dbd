#pragma once
#include <cstddef>
#include <functional>
#include <string>

// The runs kept in the save folder, beside the store, in `replays/`: the last LastRuns runs
// ("last-<n>.replay"), the best run of each level ("best-level-<n>.replay", most stars, then the
// earliest) and the best endless run ("best-endless.replay", the furthest wave). Never more than
// MaxFolderBytes in all: past it the oldest of the last runs go first, then the largest of the best
// runs but the one just kept; a run larger than MaxRunBytes is not kept. A kept run is the
// session's recording from the game's start to that result (exact by construction: nothing of the
// game's state has to be rebuilt). Each file is written as the store is, whole or not at all.
class ReplayShelf {
public:
    static constexpr int LastRuns = 20;
    static constexpr size_t MaxRunBytes = 1024 * 1024;  // hours of play; a replay file's own limit
    static constexpr size_t MaxFolderBytes = 4 * 1024 * 1024;

    // A run reached its result: keeps the recording so far (nothing when the run is not being
    // recorded). `kind` is "level" (`number` the level) or "endless" (`number` the wave reached);
    // `score` orders the best runs (stars for a level; for endless the wave). Returns the file
    // kept as the last run, or "".
    // `runStart` is the step the run's scene began at, where watching it starts.
    static std::string Keep(const std::string& kind, int number, int score, long runStart = 0);
    // The last run kept in this session ("" = none): the one a result dialog offers to watch.
    static const std::string& LastKept();
    // The folder (`replays/` beside the store's file).
    static std::string Folder();

    // Asks the front end to show the replay of `file` (a window opens one beside the game); what
    // shows it is the back end's to set. False when nothing can.
    static bool Watch(const std::string& file);
    static void SetWatcher(std::function<bool(const std::string& file)> watcher);
    static bool CanWatch();
};
