#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The times between shown frames of a windowed run, for judging its pacing: the median, a
// percentile and the longest, and one log line of them (`--verbose` writes it at the end).
//
//   times.Add(dt);                      // each frame after the first one shown
//   Log::Info(times.Summary());         // "frame times over 3600 frames: median 16.7 ms, ..."
class FrameTimes {
public:
    void Add(double seconds) { samples_.push_back(seconds); }
    size_t count() const { return samples_.size(); }
    // Nearest rank: the smallest time that `fraction` of the frames do not exceed; 0 without frames.
    double Percentile(double fraction) const;
    double Median() const { return Percentile(0.5); }
    double Longest() const { return Percentile(1); }
    // Milliseconds with one decimal, and how many frames took longer than 33 ms; `what` names the
    // times ("frame times", or "frame work" for the time a frame's update and drawing took).
    std::string Summary(const char* what = "frame times") const;

private:
    std::vector<double> samples_;  // seconds
};
