/*
 * Gathers frame times for the log: samples are dropped until FirstFrame has marked a frame as
 * shown, and without verbose none are kept and Flush writes nothing.
 */
#include "platform/app/loop_report.h"

#include "platform/base/log.h"

void LoopReport::Between(double seconds) {
    if (verbose_ && shown_) between_.Add(seconds);
}

void LoopReport::Work(double seconds) {
    if (verbose_ && shown_) work_.Add(seconds);
}

void LoopReport::FirstFrame(double msSinceStart, const char* since, ScreenSize size, const std::string& drawnBy) {
    shown_ = true;
    // Adding 0.5 before the cast rounds to the nearest millisecond: 812.6 becomes 813.1 and prints
    // as 813.
    Log::Info("first frame shown after " + std::to_string(static_cast<int>(msSinceStart + 0.5)) + " ms" + since + " (" +
              std::to_string(size.width) + "x" + std::to_string(size.height) + ", " + drawnBy + ")");
}

void LoopReport::Flush() {
    if (!verbose_) return;
    Log::Info(between_.Summary());
    if (measuresWork_) Log::Info(work_.Summary("frame work"));
    between_ = {};
    work_ = {};
}
