#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few worker threads that share out the bands of the picture and wait until all are done: each
// thread, the calling one too, takes the next band not yet taken until none is left, so uneven
// bands even out. A pool of one thread runs everything in the caller and starts no thread at all.
// Work for different bands must touch disjoint memory.
//
// A frame runs several rounds one right after another, so a worker that finishes one waits a short
// while awake for the next before it sleeps, and the caller waits only for the bands, not for
// workers that took none: on a busy machine a sleeping thread can take milliseconds to be woken.
class BandPool {
public:
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls work(band, thread) for every band in [0, bands) and returns when all calls are over;
    // `thread` in [0, threads()) tells which thread runs it (0 is the caller), for scratch memory
    // kept per thread.
    void Run(int bands, const std::function<void(int, int)>& work);

    // The thread count for drawing: the cores this process may use, at most `cap`, at least one
    // (always one in a web build, which has no threads).
    static int Usable(int cap);

private:
    void Loop(int thread);
    // Runs bands of round `round` until none is left of it.
    void Take(std::uint32_t round, int thread);
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, finished_;
    const std::function<void(int, int)>* work_ = nullptr;  // written before its round is published
    // The round (top 32 bits), its band count (next 16) and the next band to take (low 16), in one
    // word: a band is taken by moving it on from a value of the taker's own round, so a worker
    // still at the end of an earlier round can never take a band of a later one.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<int> done_{0};  // bands of the current round finished
    bool quit_ = false;         // under mutex_
};
