#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "server/run_verifier.h"

// How a board folds a new run into a player's standing.
enum class BoardRule {
    Sum,  // the run's figure is added to the total
    Max,  // the better of the standing and the run's figure stays
};

// One of the game's four leaderboards: its name (the game reports to the same literal) and what
// it keeps of every credited run.
struct Board {
    const char* Name;
    BoardRule Rule;
    int64_t RunScores::*Figure;
};

// The four boards. Coins are what credited runs paid in all: a server sees runs, not the balance
// the player spends from.
inline const std::array<Board, 4>& Boards() {
    static const std::array<Board, 4> boards{{
        {"leaderboard_total_enemies_destroyed", BoardRule::Sum, &RunScores::Kills},
        {"leaderboard_best_wave_on_endless", BoardRule::Max, &RunScores::BestWave},
        {"leaderboard_total_coins", BoardRule::Sum, &RunScores::CoinsEarned},
        {"leaderboard_total_win_times", BoardRule::Sum, &RunScores::Wins},
    }};
    return boards;
}

inline const Board* FindBoard(const std::string& name) {
    for (const Board& board : Boards())
        if (name == board.Name) return &board;
    return nullptr;
}
