#include "server/replay_verifier.h"

#include <mutex>
#include <string>
#include <vector>

#include "core/store_keys.h"
#include "platform/app/application.h"
#include "platform/backends/headless/headless_replay.h"
#include "platform/base/json.h"
#include "platform/replay/replay_file.h"

namespace {

std::mutex& PlayLock() {
    static std::mutex lock;
    return lock;
}

RunVerdict Refused(RunRefusal refusal, std::string reason) {
    RunVerdict verdict;
    verdict.Refusal = refusal;
    verdict.Reason = std::move(reason);
    return verdict;
}

// A replay file of another format or game version: one this server's code cannot play, as opposed
// to a file that is no replay at all.
bool OfAnotherVersion(const std::string& text) {
    const std::string magic = std::string(ReplayFile::Magic) + " ";
    if (text.compare(0, magic.size(), magic) != 0) return false;
    const size_t eol = text.find('\n');
    if (eol == std::string::npos) return false;
    if (text.substr(magic.size(), eol - magic.size()) != std::to_string(ReplayFile::FormatVersion)) return true;
    const std::string gameKey = "\ngame ";
    if (text.compare(eol, gameKey.size(), gameKey) != 0) return false;
    const size_t end = text.find('\n', eol + 1);
    Json game = Json::parse(text.substr(eol + gameKey.size(), end - eol - gameKey.size()), nullptr, false);
    return game.is_string() && game.get<std::string>() != Application::version();
}

// The coin balance a store starts with: a ValueWraper's entry, {"value": N} as a string.
int64_t StoredCoins(const std::string& storeText) {
    Json store = Json::parse(storeText, nullptr, false);
    if (!store.is_object() || !store.contains("string") || !store["string"].is_object()) return 0;
    const Json& strings = store["string"];
    if (!strings.contains(StoreKeys::Coin) || !strings[StoreKeys::Coin].is_string()) return 0;
    Json wrapped = Json::parse(strings[StoreKeys::Coin].get<std::string>(), nullptr, false);
    if (!wrapped.is_object() || !wrapped.contains("value") || !wrapped["value"].is_number_integer()) return 0;
    return wrapped["value"].get<int64_t>();
}

bool RunScene(const std::string& scene) {
    return scene == "GamePlay" || scene == "Endless" || scene == "StickDuel" || scene == "CubeRunner";
}

// What the event log of a played run proves from `from` (the run's first step) to its end.
struct RunProof {
    std::string Problem;  // "" when the log holds exactly one run that reached a result
    std::string Scene;    // the run's scene
    RunScores Scores;
    int Results = 0;  // results reached: more than one for an endless run revived
};

bool ResultDialog(const std::string& name) {
    return name == "WinDialog" || name == "LoseDialog" || name == "EndlessDialog";
}

RunProof Prove(const std::vector<Json>& events, long from, int64_t coinsAtStart) {
    RunProof proof;
    int64_t coins = coinsAtStart;
    int levelEnds = 0;
    // The result's dialog names its payment and pays it from its own step on (a level's counts up
    // after the kept run ends): the rises before it are the battle's, the payment is the dialog's.
    // An endless run revived goes on to another result: each is kept, and each proves the part
    // since the one before, so the parts of one run add up to it and none is counted twice.
    std::vector<std::pair<long, int64_t>> rises, results;
    for (const Json& line : events) {
        const long frame = line.value("frame", 0L);
        const std::string event = line.value("event", "");
        const bool inRun = frame >= from;
        if (event == "coins") {
            // The balance after each change: what the run paid is its rises, not its spending.
            const int64_t value = line.value("value", int64_t{0});
            if (inRun && value > coins) rises.emplace_back(frame, value - coins);
            coins = value;
        } else if (event == "scene") {
            const std::string scene = line.value("name", "");
            if (!RunScene(scene)) continue;
            if (frame <= from)
                proof.Scene = scene;
            else
                proof.Problem = "it holds more than one run after its watch-from step";
        } else if (!inRun) {
            continue;
        } else if (event == "enemy_dead") {
            // Adventure battles' kills are the board's ("KillEnemies"); the endless run's are not.
            if (proof.Scene == "GamePlay") ++proof.Scores.Kills;
        } else if (event == "level_end") {
            ++levelEnds;
            if (line.value("result", "") == "win") proof.Scores.Wins = 1;
        } else if (event == "endless_wave") {
            const int64_t wave = line.value("wave", int64_t{0});
            if (wave > proof.Scores.BestWave) proof.Scores.BestWave = wave;
        } else if (event == "dialog" && ResultDialog(line.value("name", ""))) {
            results.emplace_back(frame, line.value("coins", int64_t{0}));
        }
    }
    if (!proof.Problem.empty()) return proof;
    if (results.empty()) {
        proof.Problem = "it reaches no result";
        return proof;
    }
    if (levelEnds > 1 || (proof.Scene != "Endless" && results.size() > 1)) {
        proof.Problem = "it ends a level twice";
        return proof;
    }
    const long since = results.size() > 1 ? results[results.size() - 2].first : -1;
    const long until = results.back().first;
    for (const auto& [frame, rise] : rises)
        if (frame > since && frame < until) proof.Scores.CoinsEarned += rise;
    if (results.back().second > 0) proof.Scores.CoinsEarned += results.back().second;
    proof.Results = static_cast<int>(results.size());
    return proof;
}

// The scores a kept run's claim stands for: a level won (stars) or an endless wave reached.
RunScores Claimed(const ReplayClaim& claim) {
    RunScores scores;
    if (claim.kind == "level") scores.Wins = claim.score > 0 ? 1 : 0;
    if (claim.kind == "endless") scores.BestWave = claim.number;
    return scores;
}

}  // namespace

RunVerdict ReplayVerifier::Verify(std::string_view runBytes) const {
    const std::string text(runBytes);
    ReplayFile file;
    if (std::string why = ReplayFile::Read(text, file); !why.empty())
        return Refused(OfAnotherVersion(text) ? RunRefusal::UnknownVersion : RunRefusal::Malformed,
                       "the run does not read: " + why);
    if (file.session.empty())
        return Refused(RunRefusal::Malformed, "the run names no session: send a run the game kept");
    ReplayOutcome played;
    {
        std::lock_guard<std::mutex> lock(PlayLock());
        played = PlayReplay(file);
    }
    if (played.exitCode != 0)
        return Refused(RunRefusal::NotReproducible, "played again, the run does not hold: " + played.error);
    RunProof proof = Prove(played.events, file.watchFrom, StoredCoins(file.store));
    if (!proof.Problem.empty())
        return Refused(RunRefusal::NotReproducible, "played again, the run is not one run: " + proof.Problem);
    RunVerdict verdict;
    verdict.Proven = proof.Scores;
    verdict.Claimed = Claimed(file.claim);
    verdict.RunKey = file.session + ":" + std::to_string(file.watchFrom) + ":" + std::to_string(proof.Results);
    const ReplayClaim& claim = file.claim;
    const bool sceneFits = claim.kind.empty() || (claim.kind == "level" && proof.Scene == "GamePlay") ||
                           (claim.kind == "endless" && proof.Scene == "Endless");
    int64_t level = 0;
    if (played.store.is_object() && played.store.contains("int") && played.store["int"].is_object())
        level = played.store["int"].value(StoreKeys::ChoiceLevel, int64_t{0});
    if (!sceneFits || (claim.kind == "level" && claim.number != level)) {
        verdict.Refusal = RunRefusal::ClaimsExceedProof;
        verdict.Reason =
            "the run claims a " + claim.kind + " " + std::to_string(claim.number) + " its replay does not play";
    }
    return verdict;
}
