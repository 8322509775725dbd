#pragma once
#include <limits>

// Counters and the coin balance add through this: a sum beyond an int stops at its limit instead
// of wrapping, so a long-kept save never turns a rich player poor.
inline int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
