#include "platform/app/folder_sync.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace FolderSync {
namespace {
// The worker and what it is asked to do; made on the first flush, drained and joined at exit.
struct Worker {
    std::mutex lock;
    std::condition_variable wake, done;
    std::vector<std::string> folders;  // to flush once the flush under way (if any) is done
    bool busy = false;                 // a flush is asked for or under way
    bool quit = false;
    std::thread thread;

    void Run() {
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            wake.wait(g, [&] { return quit || !folders.empty(); });
            if (folders.empty()) return;  // quitting, with nothing left to flush
            std::vector<std::string> now;
            now.swap(folders);
            g.unlock();
            for (const std::string& f : now) {
                const int dir = ::open(f.c_str(), O_RDONLY | O_DIRECTORY);
                if (dir >= 0) {
                    ::fsync(dir);
                    ::close(dir);
                }
            }
            g.lock();
            if (folders.empty()) {
                busy = false;
                done.notify_all();
            }
        }
    }
};

// The process's worker, stopped (its flushes done) before the process forks: a child gets only the
// thread that forked, so a worker caught holding a lock (the allocator's, say) would leave that
// lock held in the child for good. Either side makes a new one at its next flush.
struct Holder {
    Worker* worker = nullptr;
    void Stop() {
        if (!worker) return;
        {
            std::lock_guard<std::mutex> g(worker->lock);
            worker->quit = true;
        }
        worker->wake.notify_all();
        if (worker->thread.joinable()) worker->thread.join();
        delete worker;
        worker = nullptr;
    }
    ~Holder() { Stop(); }
};
Holder& H() {
    static Holder h;
    return h;
}
void StopBeforeFork() { H().Stop(); }

Worker* Current() { return H().worker; }
}  // namespace

void Start(const std::string& folder) {
    Holder& h = H();
    Worker* w = Current();
    if (!w) {
        static const bool hooked = (::pthread_atfork(&StopBeforeFork, nullptr, nullptr), true);
        (void)hooked;
        w = h.worker = new Worker;
        w->thread = std::thread([w] { w->Run(); });
    }
    {
        std::lock_guard<std::mutex> g(w->lock);
        const std::string f = folder.empty() ? std::string(".") : folder;
        // Asked again while an earlier flush is under way: one more flush after it covers both.
        if (std::find(w->folders.begin(), w->folders.end(), f) == w->folders.end()) w->folders.push_back(f);
        w->busy = true;
    }
    w->wake.notify_one();
}

void Wait() {
    Worker* w = Current();
    if (!w) return;
    std::unique_lock<std::mutex> g(w->lock);
    w->done.wait(g, [&] { return !w->busy; });
}
}  // namespace FolderSync
