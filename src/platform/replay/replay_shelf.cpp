#include "platform/replay/replay_shelf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/app/folder_sync.h"
#include "platform/app/pref_store.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_recorder.h"

namespace fs = std::filesystem;

namespace {
std::string& Last() {
    static std::string last;
    return last;
}
std::function<bool(const std::string&)>& Watcher() {
    static std::function<bool(const std::string&)> watcher;
    return watcher;
}

// The scores of the best runs kept, by file name.
Json ReadIndex(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Json j = Json::parse(ss.str(), nullptr, false);
    return j.is_object() ? j : Json::object();
}

// The last runs, oldest first, by their number.
std::vector<std::pair<long, fs::path>> LastRunFiles(const fs::path& folder) {
    std::vector<std::pair<long, fs::path>> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("last-", 0) != 0 || e.path().extension() != ".replay") continue;
        out.emplace_back(std::strtol(name.c_str() + 5, nullptr, 10), e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

size_t FolderBytes(const fs::path& folder) {
    size_t total = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec)) total += static_cast<size_t>(e.file_size(ec));
    return total;
}
}  // namespace

std::string ReplayShelf::Folder() {
    const std::string& store = PrefStore::Path();
    const fs::path base =
        store.empty() ? fs::path(PrefStore::DefaultPath()).parent_path() : fs::path(store).parent_path();
    return (base / "replays").string();
}

const std::string& ReplayShelf::LastKept() { return Last(); }

std::string ReplayShelf::Keep(const std::string& kind, int number, int score, long runStart) {
    if (!ReplayRecorder::Recording()) return "";
    ReplayFile run = ReplayRecorder::Current();
    run.watchFrom = runStart < run.steps ? runStart : run.steps;
    run.claim = ReplayClaim{kind, number, score};
    const std::string text = run.Write();
    if (text.size() > MaxRunBytes) return "";
    const fs::path folder = Folder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    auto runs = LastRunFiles(folder);
    const long next = runs.empty() ? 1 : runs.back().first + 1;
    const fs::path last = folder / ("last-" + std::to_string(next) + ".replay");
    if (std::string why = ReplayFile::SaveAtomically(last.string(), text); !why.empty()) {
        Log::Warning("replay not kept: " + why);
        return "";
    }
    runs.emplace_back(next, last);
    Last() = last.string();
    // The best of its kind: kept over the one before only when it did better.
    const std::string bestName =
        kind == "endless" ? "best-endless.replay" : "best-level-" + std::to_string(number) + ".replay";
    const fs::path indexFile = folder / "best.json";
    Json index = ReadIndex(indexFile);
    if (!index.contains(bestName) || !index[bestName].is_number_integer() || index[bestName].get<int>() < score) {
        if (ReplayFile::SaveAtomically((folder / bestName).string(), text).empty()) {
            index[bestName] = score;
            ReplayFile::SaveAtomically(indexFile.string(), index.dump() + "\n");
        }
    }
    // Bounded: the oldest of the last runs go, past the count or the folder's size; then, should
    // the best runs alone be past it, the largest of them but the one just kept.
    while (runs.size() > static_cast<size_t>(LastRuns) || (runs.size() > 1 && FolderBytes(folder) > MaxFolderBytes)) {
        fs::remove(runs.front().second, ec);
        runs.erase(runs.begin());
    }
    while (FolderBytes(folder) > MaxFolderBytes) {
        fs::path largest;
        uintmax_t size = 0;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("best-", 0) != 0 || name == bestName || e.file_size(ec) <= size) continue;
            largest = e.path();
            size = e.file_size(ec);
        }
        if (largest.empty()) break;
        fs::remove(largest, ec);
        index.erase(largest.filename().string());
        ReplayFile::SaveAtomically(indexFile.string(), index.dump() + "\n");
    }
    // The renames reach the disk (in the page: the browser's storage) without waiting for the
    // store's next save.
    FolderSync::Start(folder.string());
    // Nothing is logged: a replay of this run keeps nothing, and must log what the run logged.
    return last.string();
}

bool ReplayShelf::Watch(const std::string& file) {
    if (file.empty() || !Watcher()) return false;
    return Watcher()(file);
}
void ReplayShelf::SetWatcher(std::function<bool(const std::string&)> watcher) { Watcher() = std::move(watcher); }
bool ReplayShelf::CanWatch() { return Watcher() != nullptr; }
