-- Players and their secret tokens. The token itself is never kept: only a salt and the SHA-256 of
-- salt and token, both in hex. @ID@ and @BYTES@ are the dialect's words (SqlDialect).
CREATE TABLE players (
    id @ID@,
    name TEXT NOT NULL,
    token_salt TEXT NOT NULL,
    token_hash TEXT NOT NULL,
    created_ms BIGINT NOT NULL
);
