#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The four totals one run adds to a player's boards, as its replay shows them.
struct RunScores {
    int64_t Kills = 0;        // enemies destroyed in the run
    int64_t BestWave = 0;     // highest endless wave reached; 0 for an adventure level
    int64_t CoinsEarned = 0;  // coins the run paid, not the balance after it
    int64_t Wins = 0;         // levels won in the run (0 or 1)
};

// Why a run is turned away. Each has its own answer (ScoreApi maps them to HTTP statuses).
enum class RunRefusal {
    None,
    Malformed,          // not a run file at all
    UnknownVersion,     // a run of a game version this server cannot play
    NotReproducible,    // played again, it does not reach the result it recorded
    ClaimsExceedProof,  // its recorded result is more than the replay produces
    Unavailable,        // this server has no way to play runs back (nothing is credited)
    Duplicate,          // the same bytes, or the same run of a session, was credited before
};

// What playing one run back found: whether it stands, why not, and the scores it proved. Only
// `Proven` is ever credited; `Claimed` is what the run says of itself, held against `Proven`.
struct RunVerdict {
    RunRefusal Refusal = RunRefusal::None;  // None: the run reproduced and may be credited
    std::string Reason;                     // a sentence for the player when refused
    RunScores Claimed;
    RunScores Proven;
    // Names the run wherever its bytes travel: the recording's session, the step the run began at
    // and the number of its result (an endless run revived reaches several, each credited for the
    // part since the one before). Two verdicts of one key credit once. "" = the bytes alone name it.
    std::string RunKey;

    bool Accepted() const { return Refusal == RunRefusal::None; }
};

// Plays a submitted run back to its end and says what it proves. It is handed the request's bytes
// as they came and nothing else, so any number of server processes can run it side by side; an
// implementation keeps no state between calls and may be called from several threads at once.
class RunVerifier {
public:
    virtual ~RunVerifier() = default;
    virtual RunVerdict Verify(std::string_view runBytes) const = 0;
};
