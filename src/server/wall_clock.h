#pragma once
#include <chrono>
#include <cstdint>

// Milliseconds since 1970 on the system clock: the store's times, the same in both databases.
inline int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
