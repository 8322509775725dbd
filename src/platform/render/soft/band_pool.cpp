#include "platform/render/soft/band_pool.h"

#include <algorithm>
#include <chrono>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {
constexpr std::uint32_t RoundOf(std::uint64_t v) { return static_cast<std::uint32_t>(v >> 32); }
constexpr int BandsOf(std::uint64_t v) { return static_cast<int>((v >> 16) & 0xffff); }
constexpr int IndexOf(std::uint64_t v) { return static_cast<int>(v & 0xffff); }
constexpr std::uint64_t Pack(std::uint32_t round, int bands, int index) {
    return std::uint64_t{round} << 32 | static_cast<std::uint64_t>(bands) << 16 | static_cast<std::uint64_t>(index);
}
// How long a thread stays awake for what it waits for before it sleeps: about the gap between two
// rounds of one frame, far less than the gap between frames.
constexpr std::chrono::microseconds Awake{60};

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins until `ready()` or the time is up; whether it became ready.
template <class Ready>
bool SpinFor(Ready&& ready) {
    const auto until = std::chrono::steady_clock::now() + Awake;
    while (true) {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
            Pause();
        }
        if (std::chrono::steady_clock::now() >= until) return ready();
    }
}
}  // namespace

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
    if (workers_.empty() || bands <= 1) {
        for (int i = 0; i < bands; ++i) work(i, 0);
        return;
    }
    // More bands than the word holds go in rounds of the most it does.
    constexpr int Most = 0xffff;
    for (int base = 0; base < bands; base += Most) {
        const int count = std::min(Most, bands - base);
        const std::function<void(int, int)> part = [&](int i, int thread) { work(base + i, thread); };
        const std::function<void(int, int)>& each = base == 0 && count == bands ? work : part;
        work_ = &each;
        done_.store(0, std::memory_order_relaxed);
        const std::uint32_t round = RoundOf(next_.load(std::memory_order_relaxed)) + 1;
        next_.store(Pack(round, count, 0), std::memory_order_release);
        {
            // Taken so that a worker between finding nothing to do and going to sleep cannot miss
            // the call.
            std::lock_guard<std::mutex> lock(mutex_);
        }
        start_.notify_all();
        Take(round, 0);
        auto finished = [&] { return done_.load(std::memory_order_acquire) == count; };
        if (!SpinFor(finished)) {
            std::unique_lock<std::mutex> lock(mutex_);
            finished_.wait(lock, finished);
        }
    }
    work_ = nullptr;
}

void BandPool::Take(std::uint32_t round, int thread) {
    std::uint64_t v = next_.load(std::memory_order_acquire);
    while (RoundOf(v) == round && IndexOf(v) < BandsOf(v)) {
        if (!next_.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
        (*work_)(IndexOf(v), thread);
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == BandsOf(v)) {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_one();
        }
        v = next_.load(std::memory_order_acquire);
    }
}

void BandPool::Loop(int thread) {
    std::uint32_t seen = 0;
    while (true) {
        auto called = [&] { return RoundOf(next_.load(std::memory_order_acquire)) != seen; };
        if (!SpinFor(called)) {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return quit_ || called(); });
            if (quit_) return;
        }
        seen = RoundOf(next_.load(std::memory_order_acquire));
        Take(seen, thread);
    }
}
