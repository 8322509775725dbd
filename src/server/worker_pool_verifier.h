#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/run_verifier.h"

// Plays runs in verifier processes of their own (`command`, e.g. sidestrike-server --verify-worker),
// `Workers` of them, one run each at a time: the game's code is one global state, so a process
// plays one run at once, and a crafted run that crashes or hangs the game takes down only its
// process. A process that dies or runs past `Limit` is killed and the run refused; the next run
// starts a new one. Verify may be called from any number of threads; past `Workers` they wait.
class WorkerPoolVerifier : public RunVerifier {
public:
    struct Settings {
        std::vector<std::string> Command;  // the program and its arguments
        int Workers = 2;
        std::chrono::milliseconds Limit{20000};  // longest a run may take to play back
    };
    explicit WorkerPoolVerifier(Settings settings);
    ~WorkerPoolVerifier() override;
    WorkerPoolVerifier(const WorkerPoolVerifier&) = delete;
    WorkerPoolVerifier& operator=(const WorkerPoolVerifier&) = delete;

    RunVerdict Verify(std::string_view runBytes) const override;
    // Processes started so far (each restart counts).
    int Started() const;

private:
    // One verifier process and the pipes to it; pid 0 = none running.
    struct Worker {
        int Pid = 0;
        int ToChild = -1, FromChild = -1;
        std::string Pending;  // read beyond the last answer's line (never, from a sound worker)
        bool Busy = false;
    };
    bool Spawn(Worker& worker) const;
    void Kill(Worker& worker) const;
    RunVerdict Ask(Worker& worker, std::string_view runBytes) const;

    Settings settings_;
    mutable std::mutex mutex_;
    mutable std::condition_variable free_;
    mutable std::vector<Worker> workers_;
    mutable int started_ = 0;
};
