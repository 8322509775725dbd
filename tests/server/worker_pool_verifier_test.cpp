/*
 * Checks WorkerPoolVerifier against small shell programs in place of real verifier processes. Each
 * test gives the pool a command, a worker count and a time limit, calls Verify, then looks at the
 * verdict and, where processes should be reused or replaced, at how many were started.
 */
#include "server/worker_pool_verifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Stand-ins for a verifier process, as shell lines: one that answers every run with one verdict,
// one that dies of a crash at its first run, one that never answers.
const char* const Answering =
    "while IFS= read -r n; do head -c \"$n\" > /dev/null; "
    "echo '{\"refusal\":\"none\",\"reason\":\"\",\"claimed\":[0,1,0,0],\"proven\":[5,6,7,1],\"key\":\"s:0:1\"}'; done";
// Waiting for one byte makes the crash happen during a run and not at startup.
const char* const Crashing = "head -c 1 > /dev/null; kill -SEGV $$";
const char* const Hanging = "exec sleep 100";  // exec: nothing outlives the process killed

WorkerPoolVerifier::Settings Shell(const char* line, int workers, std::chrono::milliseconds limit) {
    WorkerPoolVerifier::Settings settings;
    settings.Command = {"/bin/sh", "-c", line};
    settings.Workers = workers;
    settings.Limit = limit;
    return settings;
}

}  // namespace

TEST(WorkerPoolVerifier, HandsEachRunToAProcessAndReadsItsVerdictReusingTheProcesses) {
    WorkerPoolVerifier pool(Shell(Answering, 2, std::chrono::seconds(10)));
    std::vector<std::thread> callers;
    std::vector<RunVerdict> verdicts(6);
    // Six callers share two workers, so some must wait for a process to come free. Each writes
    // only its own slot of verdicts, which needs no lock, and the lengths 1000 to 1005 give every
    // run a different byte count.
    for (size_t i = 0; i < verdicts.size(); ++i)
        callers.emplace_back([&, i] { verdicts[i] = pool.Verify(std::string(1000 + i, 'r')); });
    for (std::thread& caller : callers) caller.join();
    for (const RunVerdict& verdict : verdicts) {
        EXPECT_TRUE(verdict.Accepted()) << verdict.Reason;
        EXPECT_EQ(verdict.Proven.CoinsEarned, 7);
        EXPECT_EQ(verdict.Claimed.BestWave, 1);
        EXPECT_EQ(verdict.RunKey, "s:0:1");
    }
    EXPECT_EQ(pool.Started(), 2) << "six runs, two processes";
}

TEST(WorkerPoolVerifier, ARunThatCrashesItsProcessIsRefusedAndTheNextRunGetsANewOne) {
    WorkerPoolVerifier pool(Shell(Crashing, 1, std::chrono::seconds(10)));
    RunVerdict crashed = pool.Verify("run");
    EXPECT_EQ(crashed.Refusal, RunRefusal::NotReproducible);
    EXPECT_NE(crashed.Reason.find("stopped the game"), std::string::npos) << crashed.Reason;
    // The replacement crashes too, so the second refusal and a count of 2 show that a new process
    // was started for it.
    EXPECT_EQ(pool.Verify("run").Refusal, RunRefusal::NotReproducible);
    EXPECT_EQ(pool.Started(), 2);
}

TEST(WorkerPoolVerifier, ARunPastTheTimeLimitIsRefusedAtTheLimitAndItsProcessKilled) {
    WorkerPoolVerifier pool(Shell(Hanging, 1, std::chrono::milliseconds(300)));
    const auto start = std::chrono::steady_clock::now();
    RunVerdict hung = pool.Verify("run");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(hung.Refusal, RunRefusal::NotReproducible);
    EXPECT_NE(hung.Reason.find("did not play back within"), std::string::npos) << hung.Reason;
    // Well above the 300 ms limit to allow for a slow machine, yet far below the 100 seconds the
    // process would sleep.
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(pool.Verify("run").Refusal, RunRefusal::NotReproducible);
    EXPECT_EQ(pool.Started(), 2) << "the hung process was replaced";
}

TEST(WorkerPoolVerifier, AProgramThatCannotBeStartedLeavesTheServerUnavailableNotCrashed) {
    // Workers and Limit keep their defaults; only the missing program matters. The expected
    // refusal is Unavailable, not NotReproducible, because the run itself was never tried.
    WorkerPoolVerifier::Settings settings;
    settings.Command = {"/nonexistent/sidestrike-server", "--verify-worker"};
    WorkerPoolVerifier pool(settings);
    EXPECT_EQ(pool.Verify("run").Refusal, RunRefusal::Unavailable);
}
