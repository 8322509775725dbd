// The hostile server's client: asks every path of tools/hostile-http ROUNDS times through the
// game's HTTP client, checks that no frame waits on the network (each frame's services step is
// timed) and that every request ends in an answer or a clear failure, then shuts down with
// requests in flight and reports how long that took. Prints one line per path.
//   usage: http_probe PORT [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/services/http_client.h"
#include "platform/services/service_pump.h"
#include "platform/time/time.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: http_probe PORT [ROUNDS]\n");
        return 2;
    }
    const std::string base = std::string("http://127.0.0.1:") + argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    AppOptions::Current().headless = false;
    using Clock = std::chrono::steady_clock;
    int failures = 0;
    double worstStepMs = 0;
    for (const char* path : {"/ok", "/500", "/garbage", "/big", "/cut", "/loop", "/slow"}) {
        HttpOptions options;
        options.totalTimeoutMs = 3000;
        std::vector<std::shared_ptr<HttpRequest>> requests;
        for (int i = 0; i < rounds; ++i) requests.push_back(Http::Get(base + path, {}, options));
        auto until = Clock::now() + std::chrono::seconds(10);
        while (Http::Pending() > 0 && Clock::now() < until) {
            auto t0 = Clock::now();
            ServicePump::Step();
            worstStepMs = std::max(worstStepMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            Time::BeginFrame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::map<std::string, int> outcomes;
        for (auto& r : requests) {
            std::string what = !r->isDone()         ? "never done"
                               : r->ok()            ? "ok " + std::to_string(r->body().size()) + " bytes"
                               : r->error().empty() ? "status " + std::to_string(r->status())
                                                    : r->error();
            if (!r->isDone()) ++failures;
            ++outcomes[what];
        }
        for (auto& [what, n] : outcomes) std::printf("%-9s %d x %s\n", path, n, what.c_str());
    }
    // Shutdown with requests in flight on a server that stalls.
    for (int i = 0; i < 10; ++i) Http::Get(base + "/slow");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto t0 = Clock::now();
    Http::Reset();
    double shutdownMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::printf("shutdown with 10 stalled requests: %.0f ms; slowest services step: %.2f ms; unfinished: %d\n",
                shutdownMs, worstStepMs, failures);
    return failures ? 1 : 0;
}
