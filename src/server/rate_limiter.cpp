#include "server/rate_limiter.h"

bool RateLimiter::Allow(int64_t player, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::deque<Clock::time_point>& times = recent_[player];
    while (!times.empty() && now - times.front() >= std::chrono::minutes(1)) times.pop_front();
    if (static_cast<int>(times.size()) >= perMinute_) return false;
    times.push_back(now);
    // Players quiet for a minute are forgotten, so the map stays the size of the active ones.
    if (recent_.size() > 4096) {
        for (auto it = recent_.begin(); it != recent_.end();)
            it = (it->second.empty() || now - it->second.back() >= std::chrono::minutes(1)) ? recent_.erase(it) : ++it;
    }
    return true;
}
