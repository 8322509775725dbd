/*
 * Moves runs from the shared store to a decision. Each worker thread takes a job, has it verified,
 * holds the verdict to its proof and writes the credit or refusal back; a waiting request then
 * reads the outcome from the store as well. The store is what decides, while the condition
 * variables just shorten waits within this process. mutex_ guards decidedHere_, and nothing is
 * taken until Start has run.
 */
#include "server/verification_queue.h"

#include <cstdio>
#include <exception>

#include "server/secrets.h"

RunVerdict HoldToProof(RunVerdict verdict) {
    if (!verdict.Accepted()) return verdict;
    const RunScores& claimed = verdict.Claimed;
    const RunScores& proven = verdict.Proven;
    // One figure too high is enough: 12 kills claimed against 10 proven is refused even if the
    // rest match. Claiming less than the proof passes.
    if (claimed.Kills > proven.Kills || claimed.BestWave > proven.BestWave ||
        claimed.CoinsEarned > proven.CoinsEarned || claimed.Wins > proven.Wins) {
        verdict.Refusal = RunRefusal::ClaimsExceedProof;
        verdict.Reason = "the run claims more than its replay produces";
    }
    return verdict;
}

VerificationQueue::VerificationQueue(ScoreStore& store, const RunVerifier& verifier, Settings settings)
    : store_(store), verifier_(verifier), settings_(settings), process_(Secrets::RandomHex(8)) {}

VerificationQueue::~VerificationQueue() { Stop(); }

void VerificationQueue::Start() {
    running_ = true;
    for (int i = 0; i < settings_.Workers; ++i) workers_.emplace_back([this, i] { Work(i); });
}

void VerificationQueue::Stop() {
    // The exchange lets one call do the joining; a later one, such as the destructor's after an
    // explicit Stop, returns here.
    if (!running_.exchange(false)) return;
    queued_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void VerificationQueue::Queued() { queued_.notify_one(); }

void VerificationQueue::Work(int index) {
    std::string worker = process_ + "-" + std::to_string(index);
    auto lastUpkeep = std::chrono::steady_clock::now();
    while (running_) {
        try {
            // One worker of each process also returns dead takers' jobs and drops unread answers.
            if (index == 0 && std::chrono::steady_clock::now() - lastUpkeep > std::chrono::seconds(1)) {
                // Set before the store calls, so that upkeep that throws is not tried again until
                // another second has passed.
                lastUpkeep = std::chrono::steady_clock::now();
                store_.RequeueExpired();
                store_.DropUnread(10 * 60 * 1000);
            }
            std::optional<QueuedJob> job = store_.TakeJob(worker, settings_.Lease.count());
            if (job) {
                Decide(*job, worker);
                // Goes straight for the next job, so a backlog is worked off without idle waits.
                continue;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "sidestrike-server: verification worker: %s\n", error.what());
        }
        std::unique_lock<std::mutex> lock(mutex_);
        // A notification sent while no worker waits is lost; the timeout bounds that delay to
        // Idle.
        queued_.wait_for(lock, settings_.Idle);
    }
}

void VerificationQueue::Decide(const QueuedJob& job, const std::string& worker) {
    RunVerdict verdict;
    try {
        verdict = HoldToProof(verifier_.Verify(job.Body));
    } catch (const std::exception& error) {
        verdict.Refusal = RunRefusal::Malformed;
        verdict.Reason = std::string("the run could not be played back: ") + error.what();
    }
    if (verdict.Accepted())
        store_.Credit(job, worker, verdict.Proven, verdict.RunKey);
    else
        store_.Refuse(job.Id, worker, verdict.Refusal, verdict.Reason);
    {
        // The store is written first, so an Await woken by this id finds the decision there.
        std::lock_guard<std::mutex> lock(mutex_);
        if (decidedHere_.size() > 100000) decidedHere_.clear();  // answers whose requests went away
        decidedHere_.insert(job.Id);
    }
    decided_.notify_all();
}

JobOutcome VerificationQueue::Await(int64_t job, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Another process may decide it: the table is read every so often as well as on a local answer.
    const auto poll = std::chrono::milliseconds(100);
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            decided_.wait_for(lock, poll, [&] { return decidedHere_.count(job) > 0; });
            decidedHere_.erase(job);
        }
        JobOutcome outcome = store_.ReadJob(job);
        if (outcome.State != JobState::Queued && outcome.State != JobState::Taken) return outcome;
        // Checked after the read, so even a timeout of zero reports the job's state once.
        if (std::chrono::steady_clock::now() >= deadline) return outcome;
    }
}
