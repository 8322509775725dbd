/*
 * Checks the headless presenter and the driver loop inside the test process, without starting the
 * program. One group parses command lines into options and asks the presenter for its screen size;
 * another shows that this presenter refuses to capture. The DriverPresenter tests write a script
 * to a folder of their own and pass it to RunHeadless with a fake presenter, which records the
 * frames and screenshots asked of it. The game loop's presenter and the current options are shared
 * by the whole process, so they have to be put back after use.
 */
#include "platform/backends/headless/headless_presenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/game_loop.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/backends/headless/headless_driver.h"
#include "platform/services/screen_capture.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"
#include "support/fake_presenter.h"

namespace fs = std::filesystem;

namespace {
// The arguments of a command line and the screen size they must lead to. The name becomes part of
// the gtest name, so it has to be unique and without blanks or dashes.
struct ScreenCase {
    const char* name;
    std::vector<std::string> args;
    int width, height;
};
class HeadlessScreen : public ::testing::TestWithParam<ScreenCase> {};

// The driver run in this process, with a presenter of the test's own in place of a back end.
class DriverPresenter : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders. Process ids are used again, so anything left under the same name is
        // removed first.
        dir = fs::temp_directory_path() / ("sidestrike-driver-presenter-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A scene that builds nothing, under the name that Run() puts in the options.
        SceneManager::RegisterScene("DriverPresenterTestScene", [] {});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The current options are global; putting the defaults back keeps this test's script,
        // store and scene from reaching the next one.
        AppOptions::Current() = AppOptions{};
        fs::remove_all(dir);
    }
    // Returns the driver's exit code. The temporary stream is destroyed at the end of its
    // statement, so the script is flushed and closed before RunHeadless reads it. The store lies
    // in the test's folder and is removed with it.
    int Run(const std::string& script, Presenter& presenter) {
        std::ofstream(dir / "script.txt") << script;
        AppOptions options;
        options.headless = true;
        options.script = (dir / "script.txt").string();
        options.prefs = (dir / "prefs.json").string();
        options.scene = "DriverPresenterTestScene";
        options.seed = 1;
        return RunHeadless(options, presenter);
    }
    fs::path dir;
};
}  // namespace

TEST_P(HeadlessScreen, IsTheScreenOptionOrTheHeadlessDefault) {
    const auto& c = GetParam();
    AppOptions options;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse(c.args, options, error)) << error;
    HeadlessPresenter presenter(HeadlessPresenter::ScreenFor(options));
    EXPECT_EQ(presenter.Size().width, c.width);
    EXPECT_EQ(presenter.Size().height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Options, HeadlessScreen,
                         ::testing::Values(ScreenCase{"Default", {"--headless"}, 1920, 1080},
                                           ScreenCase{
                                               "Screen1024x768", {"--headless", "--screen", "1024x768"}, 1024, 768}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(HeadlessPresenterCapture, DrawsNothingSoScreenshotsFailWithOneLineAndSharingHasNoCapture) {
    HeadlessPresenter presenter({1920, 1080});
    EXPECT_FALSE(presenter.CanCapture());
    EXPECT_EQ(presenter.SavePng("out.png"), "screenshot needs --render (frames are not drawn headless)");
    GameLoop::SetPresenter(&presenter);
    EXPECT_FALSE(ScreenCapture::isAvailable());
    EXPECT_TRUE(ScreenCapture::CapturePng().empty());
    // The loop holds a plain pointer to a local object, so it must be cleared before the presenter
    // goes out of scope.
    GameLoop::SetPresenter(nullptr);
    EXPECT_FALSE(fs::exists("out.png"));
}

TEST_F(DriverPresenter, EveryFrameIsDrawnAndScreenshotsAreSavedByTheGivenPresenter) {
    FakePresenter presenter;
    // Deliberately not the 1920x1080 default: the tap at three quarters of the width lands on x =
    // 600 here, but would be 1440 if the driver used the default size.
    presenter.size = {800, 600};
    EventCapture events;
    const std::string shot = (dir / "shot.png").string();
    EXPECT_EQ(Run("wait 0.5\ntap right\nscreenshot " + shot + "\n", presenter), 0);

    // At 60 frames a second the half second makes 30 frames. The screenshot adds none.
    EXPECT_EQ(presenter.frames, 30 + 2);  // half a second, then the tap's press and release frames
    EXPECT_EQ(presenter.saved, std::vector<std::string>{shot});
    EXPECT_TRUE(fs::exists(shot));
    auto taps = events.Of("tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0]["x"], 600);  // three quarters across the presenter's screen
    EXPECT_EQ(taps[0]["y"], 300);
    EXPECT_EQ(GameLoop::presenter(), nullptr);  // the loop let go of it at the end
}

TEST_F(DriverPresenter, AFailedScreenshotStopsTheScriptWithExitCodeOne) {
    FakePresenter presenter;
    presenter.failure = "screenshot x.png: disk full";
    EXPECT_EQ(Run("screenshot x.png\nwait 1\n", presenter), 1);
    // The path was handed to the presenter once, so the exit code comes from the failed save and
    // not from a command that was never reached.
    EXPECT_EQ(presenter.saved, std::vector<std::string>{"x.png"});
    EXPECT_EQ(presenter.frames, 0);  // the wait after it never ran
}
