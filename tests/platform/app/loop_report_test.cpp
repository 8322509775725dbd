/*
 * Checks the log lines a LoopReport writes, by feeding it made-up times and capturing the log.
 * Between takes the seconds from one frame to the next and counts only after FirstFrame, Work
 * takes the seconds a frame's work cost, and Flush writes out what has gathered and empties it.
 */
#include "platform/app/loop_report.h"

#include <gtest/gtest.h>

#include "support/event_capture.h"

namespace {
bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
}  // namespace

TEST(LoopReport, TheFirstFrameLineSaysWhenWhereAndHowAndOnlyFramesShownAfterItAreCounted) {
    EventCapture log;
    // The first argument turns on the timing lines, the second says whether this loop measures its
    // work.
    LoopReport report(true, false);
    report.Between(5.0);  // start-up, before anything was shown: not a frame time
    EXPECT_FALSE(report.shown());
    report.FirstFrame(1234.4, " of the page", {1280, 720}, "our own rasteriser on a canvas");
    EXPECT_TRUE(report.shown());
    report.Between(0.016);
    report.Between(0.050);
    report.Work(0.010);  // not measured by this loop: never written
    report.Flush();
    const auto lines = log.Logs("info");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first frame shown after 1234 ms of the page (1280x720, our own rasteriser on a canvas)");
    // With two samples the median is the lower one, 16.0 ms, and not their mean of 33.0.
    EXPECT_TRUE(StartsWith(lines[1], "frame times over 2 frames: median 16.0 ms")) << lines[1];
    EXPECT_NE(lines[1].find("longest 50.0 ms, 1 over 33 ms"), std::string::npos) << lines[1];
}

TEST(LoopReport, WithoutVerboseOnlyTheFirstFrameIsLoggedAndAFlushStartsAfresh) {
    EventCapture log;
    LoopReport quiet(false, true);
    quiet.FirstFrame(99.5, "", {640, 360}, "software renderer");
    quiet.Between(0.016);
    quiet.Flush();
    ASSERT_EQ(log.Logs("info"),
              std::vector<std::string>{"first frame shown after 100 ms (640x360, software renderer)"});

    log.Clear();
    LoopReport page(true, true);
    page.FirstFrame(1, "", {1, 1}, "x");
    page.Between(0.020);
    page.Work(0.004);
    page.Flush();
    page.Between(0.030);
    page.Work(0.005);
    page.Flush();
    const auto lines = log.Logs("info");
    // One line for the first frame and two for each flush. The second pair shows 30 and 5 ms
    // alone, so the first flush kept nothing back.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(StartsWith(lines[1], "frame times over 1 frames: median 20.0 ms")) << lines[1];
    EXPECT_TRUE(StartsWith(lines[2], "frame work over 1 frames: median 4.0 ms")) << lines[2];
    EXPECT_TRUE(StartsWith(lines[3], "frame times over 1 frames: median 30.0 ms")) << lines[3];
    EXPECT_TRUE(StartsWith(lines[4], "frame work over 1 frames: median 5.0 ms")) << lines[4];
}
