-- A run is named by its recording's session and the step it began at as well as by its bytes: two
-- files of one session (the last run kept and the best one) hold the same run and credit it once.
-- Runs credited before have none; NULLs never collide.
ALTER TABLE runs ADD COLUMN run_key TEXT;
CREATE UNIQUE INDEX runs_by_key ON runs (run_key);
