/*
 * Checks ExampleClass, which names numbered screenshots, sets a static capture frame rate and
 * makes the folder for them. The path is tested as a plain static function, the rest by running
 * the behaviour for two frames.
 */
#include "services/example_class.h"

#include <filesystem>

#include "platform/object/game_object.h"
#include "support/game_fixture.h"

TEST(FrameCapture, EachFrameIsNamedByItsCountInFourDigitsAtLeast) {
    struct Case {
        long frame;
        const char* path;
    };
    // Four digits is a minimum width: 42 is padded to 0042, while 12345 keeps all five digits.
    for (Case c : {Case{42, "ScreenshotFolder/0042 shot.png"}, Case{0, "ScreenshotFolder/0000 shot.png"},
                   Case{9999, "ScreenshotFolder/9999 shot.png"}, Case{12345, "ScreenshotFolder/12345 shot.png"}})
        EXPECT_EQ(ExampleClass::ShotPath("ScreenshotFolder", c.frame), c.path) << c.frame;
}

using FrameCaptureRun = GameFixture;

TEST_F(FrameCaptureRun, StartingAsksForItsFrameRateAndMakesItsFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sidestrike_capture_test" / "shots";
    // Removes the parent as well, so the run has to create two missing levels, not just the last
    // one.
    std::filesystem::remove_all(folder.parent_path());
    auto* capture = GameObject::Create("capture")->AddComponent<ExampleClass>();
    // Set before the first frame, since the folder and rate are taken up once frames run.
    capture->folder = folder.string();
    capture->frameRate = 30;
    TickFrames(2);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ExampleClass::captureFramerate, 30);
    std::filesystem::remove_all(folder.parent_path());
}
