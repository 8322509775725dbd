#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

// How many runs each player may send in a sliding minute, counted by this process. Behind a load
// balancer each process counts its own share.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // Counts one submission of `player` at `now`; false (and not counted) when the minute is full.
    bool Allow(int64_t player, Clock::time_point now = Clock::now());

private:
    int perMinute_;
    std::mutex mutex_;
    std::map<int64_t, std::deque<Clock::time_point>> recent_;  // each player's submissions of the last minute
};
