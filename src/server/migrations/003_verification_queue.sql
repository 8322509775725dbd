-- Runs waiting to be played back. Any server process takes the oldest queued job, holds it for a
-- lease and writes the outcome; the process that took the request reads the outcome, answers and
-- deletes the job. A finished job keeps no body: a refused run leaves nothing behind once answered.
-- state: 'queued', 'taken', 'credited' (run_id set) or 'refused' (refusal, reason set).
CREATE TABLE verify_jobs (
    id @ID@,
    player_id BIGINT NOT NULL REFERENCES players (id),
    body_hash TEXT NOT NULL UNIQUE,
    body @BYTES@,
    state TEXT NOT NULL,
    taken_by TEXT,
    lease_until_ms BIGINT,
    refusal TEXT,
    reason TEXT,
    run_id BIGINT,
    created_ms BIGINT NOT NULL
);
CREATE INDEX verify_jobs_by_state ON verify_jobs (state, id);
