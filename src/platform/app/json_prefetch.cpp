#include "platform/app/json_prefetch.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/app/resources.h"
#include "platform/base/json_nesting.h"
#include "platform/base/plain_json.h"
#include "platform/base/threads.h"

namespace JsonPrefetch {
namespace {
struct State {
    std::mutex lock;
    std::condition_variable ready;
    std::vector<std::string> queued;                  // still to read, in order
    std::map<std::string, std::optional<Json>> done;  // read (nullopt: failed)
    std::thread worker;

    ~State() { Join(); }
    void Join() {
        if (worker.joinable()) worker.join();
    }
};

State& S() {
    static State s;
    return s;
}

// What fails here (no file, too large, not JSON) is read again by the loader, which reports it.
std::optional<Json> Read(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) > Resources::MostRecordBytes || ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (JsonNesting::Depth(text, JsonNesting::MostForRecords) > JsonNesting::MostForRecords) return std::nullopt;
    if (std::optional<Json> plain = PlainJson::Parse(text)) return plain;
    try {
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    } catch (const std::exception&) {
        return std::nullopt;  // not on the worker: an escaping exception would end the program
    }
}

void Work() {
    State& s = S();
    for (;;) {
        std::string file;
        {
            std::lock_guard<std::mutex> g(s.lock);
            if (s.queued.empty()) return;
            file = s.queued.front();
        }
        std::optional<Json> parsed = Read(file);
        {
            std::lock_guard<std::mutex> g(s.lock);
            auto it = std::find(s.queued.begin(), s.queued.end(), file);
            if (it == s.queued.end()) return;  // forgotten meanwhile (Reset)
            s.queued.erase(it);
            s.done[file] = std::move(parsed);
        }
        s.ready.notify_all();
    }
}
}  // namespace

void Start(std::vector<std::string> files) {
    // Without a worker, reading ahead would only move the same work earlier: each file is read when
    // it is asked for.
    if (!CanStartThreads) return;
    State& s = S();
    s.Join();  // an earlier batch is read to its end first; only the game thread starts batches
    std::lock_guard<std::mutex> g(s.lock);
    for (auto& f : files)
        if (!s.done.count(f) && std::find(s.queued.begin(), s.queued.end(), f) == s.queued.end())
            s.queued.push_back(std::move(f));
    if (!s.queued.empty()) s.worker = std::thread(Work);
}

std::optional<Json> Take(const std::string& file) {
    State& s = S();
    std::unique_lock<std::mutex> g(s.lock);
    if (!s.done.count(file) && std::find(s.queued.begin(), s.queued.end(), file) == s.queued.end()) return std::nullopt;
    s.ready.wait(g, [&] { return s.done.count(file) > 0; });
    auto it = s.done.find(file);
    std::optional<Json> out = std::move(it->second);
    s.done.erase(it);
    return out;
}

void Reset() {
    State& s = S();
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.queued.clear();  // the worker stops after the file in hand
    }
    s.Join();
    std::lock_guard<std::mutex> g(s.lock);
    s.done.clear();
}
}  // namespace JsonPrefetch
