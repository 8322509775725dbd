#pragma once

// The queries that read a board, each answered along the index scores_by_rank (board, value,
// tiebreak) without sorting: the board's order is that index read downwards. Parameters: $1 the
// board, then as each says. Kept apart so the tests can ask each database for its plan.
namespace BoardQueries {

// The first $2 lines: player, name, value.
inline constexpr const char* Top =
    "SELECT s.player_id, p.name, s.value FROM scores s JOIN players p ON p.id = s.player_id "
    "WHERE s.board = $1 ORDER BY s.value DESC, s.tiebreak DESC LIMIT $2";
// How many lines stand above the line ($2 value, $3 tiebreak): its rank less one.
inline constexpr const char* LinesAboveCount =
    "SELECT COUNT(*) FROM scores WHERE board = $1 AND (value, tiebreak) > ($2, $3)";
// The $4 lines just above the line ($2, $3), nearest first.
inline constexpr const char* LinesAbove =
    "SELECT s.player_id, p.name, s.value FROM scores s JOIN players p ON p.id = s.player_id "
    "WHERE s.board = $1 AND (s.value, s.tiebreak) > ($2, $3) ORDER BY s.value ASC, s.tiebreak ASC LIMIT $4";
// The $4 lines just below the line ($2, $3), nearest first.
inline constexpr const char* LinesBelow =
    "SELECT s.player_id, p.name, s.value FROM scores s JOIN players p ON p.id = s.player_id "
    "WHERE s.board = $1 AND (s.value, s.tiebreak) < ($2, $3) ORDER BY s.value DESC, s.tiebreak DESC LIMIT $4";

}  // namespace BoardQueries
