#include "platform/render/soft/band_pool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

BandPool::BandPool(int threads) {
    for (int i = 1; i < std::max(1, threads); ++i) workers_.emplace_back([this, i] { Loop(i); });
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
#if defined(__EMSCRIPTEN__)
    // A web page's build has no threads to share the bands with.
    (void)cap;
    return 1;
#else
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // The machine's count ignores which cores this process may run on (a container or a pinned
    // build job may get two of many): more threads than those only take turns on them.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        cores = std::min(cores > 0 ? cores : CPU_COUNT(&allowed), CPU_COUNT(&allowed));
#endif
    return std::clamp(cores, 1, std::max(1, cap));
#endif
}

void BandPool::Run(int bands, const std::function<void(int, int)>& work) {
    if (workers_.empty()) {
        for (int i = 0; i < bands; ++i) work(i, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        bands_ = bands;
        next_.store(0);
        pending_ = static_cast<int>(workers_.size());
        ++round_;
    }
    start_.notify_all();
    Take(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    work_ = nullptr;
}

void BandPool::Take(int thread) {
    for (int i = next_.fetch_add(1); i < bands_; i = next_.fetch_add(1)) (*work_)(i, thread);
}

void BandPool::Loop(int thread) {
    long seen = 0;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return quit_ || round_ != seen; });
            if (quit_) return;
            seen = round_;
        }
        Take(thread);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--pending_ == 0) done_.notify_one();
        }
    }
}
