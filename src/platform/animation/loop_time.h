#pragma once
#include <cmath>

// Where a looping animation of length `length` stands after `time` seconds: std::fmod(time, length)
// to the bit. The library's float remainder walks the bits one by one; animations ask once per track
// a frame. For the usual case (a finite time from zero on, a finite positive length, fewer than 2^24
// loops) the quotient is taken in double: the product of a float and an integer under 2^24 and the
// difference are exact there, and a quotient rounded onto the next integer is set right by one step.
inline float LoopTime(float time, float length) {
    if (!(time >= 0 && length > 0 && time < 16777216.0f * length) || !std::isfinite(length))
        return std::fmod(time, length);
    if (time == 0) return time;  // +0 or -0, as it came
    const double t = time, d = length;
    const double r0 = t - std::floor(t / d) * d;
    // The rounded quotient is at most one off either way.
    const double r = r0 < 0 ? r0 + d : r0 >= d ? r0 - d : r0;
    return static_cast<float>(r);
}
