/*
 * Runs one function on several threads at once and waits for all of them: the caller does band 0,
 * each worker its own band from 1 up. Run publishes the work and a new round number under the
 * mutex, and workers sleep between rounds.
 */
#include "platform/backends/sdl/sdl_band_pool.h"

#include <algorithm>

BandPool::BandPool(int threads) {
    for (int band = 1; band < std::max(1, threads); ++band) workers_.emplace_back([this, band] { Loop(band); });
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int BandPool::Usable(int cap) {
    // The core count may come back as 0 when unknown; the clamp makes that 1.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, std::max(1, cap));
}

void BandPool::Run(const std::function<void(int)>& work) {
    if (workers_.empty()) return work(0);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        pending_ = static_cast<int>(workers_.size());
        ++round_;
    }
    start_.notify_all();
    work(0);
    std::unique_lock<std::mutex> lock(mutex_);
    // Workers use the caller's function by address, so Run must not return before the last one is
    // done.
    done_.wait(lock, [this] { return pending_ == 0; });
    work_ = nullptr;
}

void BandPool::Loop(int band) {
    long seen = 0;
    while (true) {
        const std::function<void(int)>* work = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A worker goes by the round number, not the wake-up itself, so a spurious wake sleeps
            // on and a notify sent before it waits is not lost.
            start_.wait(lock, [&] { return quit_ || round_ != seen; });
            if (quit_) return;
            seen = round_;
            work = work_;
        }
        (*work)(band);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--pending_ == 0) done_.notify_one();
        }
    }
}
