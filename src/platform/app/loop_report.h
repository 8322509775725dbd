#pragma once
#include <string>

#include "platform/app/presenter.h"
#include "platform/time/frame_times.h"

// What a back end's frame loop says about its frames: one log line when the first frame reaches the
// screen and, with --verbose, the times between the frames shown from then on (and each frame's own
// update and drawing, where the loop measures it). The window's loop and the page's keep one each.
//
//   report.Between(dt);                   // before the frame, the seconds since the last one
//   GameLoop::Frame(dt);
//   report.Work(seconds);                 // what the frame itself took (the page measures it)
//   if (!report.shown() && presenter.shown()) report.FirstFrame(ms, "", presenter.Size(), "…");
//   report.Flush();                       // at the end: the summaries as log lines
class LoopReport {
public:
    // `measuresWork`: Flush writes the "frame work" line after the frame times.
    LoopReport(bool verbose, bool measuresWork) : verbose_(verbose), measuresWork_(measuresWork) {}

    // A frame has reached the screen.
    bool shown() const { return shown_; }

    // Counted with --verbose once a frame has been shown.
    void Between(double seconds);
    void Work(double seconds);

    // Once the presenter has shown its first frame: logs "first frame shown after N ms<since> (WxH,
    // <drawnBy>)", and from then on frames are counted.
    void FirstFrame(double msSinceStart, const char* since, ScreenSize size, const std::string& drawnBy);

    // --verbose: the summaries as log lines; counting starts afresh.
    void Flush();

private:
    bool verbose_;
    bool measuresWork_;
    bool shown_ = false;
    FrameTimes between_, work_;
};
