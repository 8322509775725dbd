#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few worker threads that share out the bands of the picture and wait until all are done: each
// thread, the calling one too, takes the next band not yet taken until none is left, so uneven
// bands even out. A pool of one thread runs everything in the caller and starts no thread at all.
// Work for different bands must touch disjoint memory.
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
    void Take(int thread);  // runs bands until none is left
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    const std::function<void(int, int)>* work_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};  // the next band to take
    long round_ = 0;            // bumped once per Run; workers wait for a new one
    int pending_ = 0;           // workers still busy in this round
    bool quit_ = false;
};
