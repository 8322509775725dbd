#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/run_verifier.h"
#include "server/score_store.h"

// The worker threads of one server process that take queued runs (this process's or any other's
// on the same database), play them back with the verifier and credit or refuse them; and the wait
// of a request for its own run's outcome, wherever it was decided.
class VerificationQueue {
public:
    struct Settings {
        int Workers = 2;
        std::chrono::milliseconds Lease{60000};  // a taken job returns to the queue after this
        std::chrono::milliseconds Idle{200};     // how often an idle worker looks for others' jobs
    };
    VerificationQueue(ScoreStore& store, const RunVerifier& verifier, Settings settings);
    ~VerificationQueue();
    VerificationQueue(const VerificationQueue&) = delete;
    VerificationQueue& operator=(const VerificationQueue&) = delete;

    void Start();
    void Stop();
    // A job was queued by this process: an idle worker takes it at once.
    void Queued();
    // The outcome of `job` once decided, or its state at `timeout` (Queued or Taken).
    JobOutcome Await(int64_t job, std::chrono::milliseconds timeout);

private:
    void Work(int index);
    void Decide(const QueuedJob& job, const std::string& worker);

    ScoreStore& store_;
    const RunVerifier& verifier_;
    Settings settings_;
    std::string process_;  // names this process's workers in the queue table
    std::vector<std::thread> workers_;
    std::atomic<bool> running_{false};
    std::mutex mutex_;
    std::condition_variable queued_, decided_;
    std::set<int64_t> decidedHere_;  // jobs this process's workers decided that no one has awaited yet
};

// Holds a verdict to the rule that no run is credited beyond what it proves: an accepted verdict
// whose claim exceeds its proof in any figure is refused.
RunVerdict HoldToProof(RunVerdict verdict);
