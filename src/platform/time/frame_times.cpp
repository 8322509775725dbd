/*
 * Reduces the collected frame times to nearest-rank figures and one printable line, working on a
 * copy so the samples keep their order.
 */
#include "platform/time/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double FrameTimes::Percentile(double fraction) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    // The rank counts from 1: with 4 samples, 0.5 gives rank 2, so index 1, and 0 is raised to
    // rank 1, the smallest sample.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t at = static_cast<size_t>(std::max(1.0, rank)) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(at), sorted.end());
    return sorted[at];
}

std::string FrameTimes::Summary(const char* what) const {
    const long over = std::count_if(samples_.begin(), samples_.end(), [](double s) { return s > 0.033; });
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s over %zu frames: median %.1f ms, 99th percentile %.1f ms, longest %.1f ms, %ld over 33 ms", what,
                  samples_.size(), Median() * 1000, Percentile(0.99) * 1000, Longest() * 1000, over);
    return line;
}
