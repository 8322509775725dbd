-- Every run that was played back and credited, with the scores its replay proved, and the four
-- boards: one row a player and board. Ranks come from the index scores_by_rank, read in order or
-- counted along, never from sorting the table.
CREATE TABLE runs (
    id @ID@,
    player_id BIGINT NOT NULL REFERENCES players (id),
    body_hash TEXT NOT NULL UNIQUE,
    body @BYTES@ NOT NULL,
    kills BIGINT NOT NULL,
    best_wave BIGINT NOT NULL,
    coins_earned BIGINT NOT NULL,
    wins BIGINT NOT NULL,
    credited_ms BIGINT NOT NULL
);
CREATE INDEX runs_by_player ON runs (player_id);

-- `tiebreak` is minus the id of the run that last moved `value`: of two equal values the one
-- reached first ranks higher, and (value, tiebreak) read downwards is the board's order.
CREATE TABLE scores (
    board TEXT NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players (id),
    value BIGINT NOT NULL,
    tiebreak BIGINT NOT NULL,
    PRIMARY KEY (board, player_id)
);
CREATE INDEX scores_by_rank ON scores (board, value, tiebreak);
