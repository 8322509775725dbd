/*
 * Keeps the waiting runs in a deque and mirrors it to one JSON file, with the run bytes as base64.
 * Open takes the file whole or not at all. Push adds at the back and PopFront removes the oldest,
 * and both then rewrite the entire file. A failed write is logged and the runs stay in memory.
 * Trim applies both bounds, after a load as well as after a push.
 */
#include "services/score_queue.h"

#include "platform/base/json.h"
#include "platform/base/json_nesting.h"
#include "platform/base/log.h"
#include "services/base64_text.h"
#include "services/save_folder_file.h"

namespace {
// A queue at its bounds is a little over 2 MiB of run bytes as base64; anything far past that is
// not a file this game wrote.
constexpr size_t MaxFileBytes = 4 * ScoreQueue::MaxBytes;

// A missing key or a value that is not an integer, such as 3.0, returns false and leaves `into` as
// it was.
bool ReadCount(const Json& j, const char* key, int64_t& into) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    into = it->get<int64_t>();
    return true;
}

// One entry of the file; false when it is not one this game writes.
bool ReadEntry(const Json& j, RunSubmission& into) {
    if (!j.is_object()) return false;
    auto run = j.find("run");
    auto claim = j.find("claim");
    auto moment = j.find("moment");
    if (run == j.end() || !run->is_string() || claim == j.end() || !claim->is_object()) return false;
    std::optional<std::string> bytes = Base64Text::Decode(run->get<std::string>());
    // A run that decodes to no bytes makes the entry invalid, and Open then rejects the file that
    // holds it.
    if (!bytes || bytes->empty()) return false;
    into.run = std::move(*bytes);
    // All four counts are required. `into` may be partly filled when one fails, so the caller must
    // discard it.
    if (!ReadCount(*claim, "kills", into.claim.kills) || !ReadCount(*claim, "best_wave", into.claim.bestWave) ||
        !ReadCount(*claim, "coins_earned", into.claim.coinsEarned) || !ReadCount(*claim, "wins", into.claim.wins))
        return false;
    // The moment is optional: without it the entry is still valid and the text is empty.
    into.moment = moment != j.end() && moment->is_string() ? moment->get<std::string>() : "";
    return true;
}
}  // namespace

// The keys written here are the ones ReadEntry looks up; a renamed key would make Open reject the
// file.
std::string ScoreQueue::ToText(const std::deque<RunSubmission>& runs) {
    Json list = Json::array();
    for (const RunSubmission& r : runs)
        list.push_back(Json{{"run", Base64Text::Encode(r.run)},
                            {"claim",
                             {{"kills", r.claim.kills},
                              {"best_wave", r.claim.bestWave},
                              {"coins_earned", r.claim.coinsEarned},
                              {"wins", r.claim.wins}}},
                            {"moment", r.moment}});
    return Json{{"version", 1}, {"runs", list}}.dump();
}

void ScoreQueue::Open(const std::string& path) {
    path_ = path;
    runs_.clear();
    if (path_.empty()) return;
    std::optional<std::string> text = SaveFolderFile::Read(path_, MaxFileBytes);
    if (!text) return;
    std::string why;
    Json j;
    // Size and nesting are judged before the parser runs on the text. ToText nests four levels
    // (object, list, entry, claim), well within the limit of eight. `j` is assigned inside the
    // last condition, so it holds a parsed object whenever `why` stays empty.
    if (text->size() > MaxFileBytes)
        why = "is too large";
    else if (JsonNesting::Depth(*text, 8) > 8)
        why = "is nested too deep";
    else if (!(j = Json::parse(*text, nullptr, false)).is_object() || !j.contains("runs") || !j["runs"].is_array())
        why = "does not parse as a queue of runs";
    if (why.empty()) {
        for (const Json& entry : j["runs"]) {
            RunSubmission r;
            if (!ReadEntry(entry, r)) {
                why = "holds an entry that is not a run";
                // Entries read before the bad one go too, so a damaged file does not yield part of
                // a queue.
                runs_.clear();
                break;
            }
            runs_.push_back(std::move(r));
        }
    }
    if (!why.empty()) {
        const std::string aside = SaveFolderFile::SetAside(path_);
        Log::Warning("scores: the queue " + path_ + " " + why +
                         (aside.empty() ? "; could not move it aside" : "; moved it to " + aside) +
                         " and started with an empty queue",
                     Log::ForPerson);
        // path_ stays set, so the next Push writes a new file in the same place.
        return;
    }
    // A file can parse and still exceed the bounds. What is dropped here leaves the disk only with
    // the next Push or PopFront.
    Trim();
}

void ScoreQueue::Push(RunSubmission run) {
    runs_.push_back(std::move(run));
    Trim();
    Save();
}

void ScoreQueue::PopFront() {
    // pop_front on an empty deque is undefined, so an empty queue returns early and writes
    // nothing.
    if (runs_.empty()) return;
    runs_.pop_front();
    Save();
}

void ScoreQueue::Trim() {
    size_t bytes = 0;
    for (const RunSubmission& r : runs_) bytes += r.run.size();
    // Either bound alone drops runs. Two runs of 1.5 MiB make 3 MiB, so the older one goes and 1.5
    // MiB remains. A single run above MaxBytes is dropped as well, even one just pushed, which
    // leaves the queue empty.
    while (!runs_.empty() && (runs_.size() > MaxRuns || bytes > MaxBytes)) {
        bytes -= runs_.front().run.size();
        Log::Warning("scores: the queue is full; dropped the oldest run (" + runs_.front().moment + ")");
        runs_.pop_front();
    }
}

void ScoreQueue::Save() {
    if (path_.empty()) return;
    const std::string failed = SaveFolderFile::Write(path_, ToText(runs_), 0600);
    if (!failed.empty()) Log::Error("scores: " + failed, Log::ForPerson);
}
