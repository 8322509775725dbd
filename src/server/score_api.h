#pragma once
#include <chrono>

#include "server/rate_limiter.h"
#include "server/score_store.h"
#include "server/verification_queue.h"

namespace httplib {
class Server;
}

// The HTTP face of the score server: the routes of /v1, each answer JSON, each refusal a 4xx with
// {"error": code, "reason": sentence}.
class ScoreApi {
public:
    struct Limits {
        int RunsPerMinute = 20;
        std::chrono::milliseconds AnswerWithin{30000};
        int64_t LongestTop = 100;  // lines a board answers at most
        int64_t WidestSpan = 10;   // lines above and below a player at most
    };
    ScoreApi(ScoreStore& store, VerificationQueue& queue, Limits limits);

    // Adds the routes and the answers to malformed requests (never a token in a log line).
    void Mount(httplib::Server& server);

private:
    ScoreStore& store_;
    VerificationQueue& queue_;
    Limits limits_;
    RateLimiter rate_;
};

// The HTTP status a refusal is answered with.
int RefusalStatus(RunRefusal refusal);
