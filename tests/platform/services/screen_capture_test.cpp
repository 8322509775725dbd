/*
 * Checks ScreenCapture against four back ends: none, one that draws nothing, one that draws and
 * one whose saving fails. A case sets up a fake presenter, installs it in GameLoop unless it
 * stands for the missing back end, then compares availability, the answer of SaveTo, the file on
 * disk and the bytes from CapturePng. An empty answer from SaveTo means success. The installed
 * presenter is global state, so it has to be taken out before the test body ends.
 */
#include "platform/services/screen_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/app/game_loop.h"
#include "services_fixture.h"
#include "support/fake_presenter.h"

namespace fs = std::filesystem;

namespace {
using ScreenCaptureTest = ServicesFixture;

std::vector<unsigned char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the services get from each kind of back end.
struct CaptureCase {
    const char* name;
    bool presenter;       // a back end presents the game at all
    bool capturing;       // it draws frames
    const char* failure;  // its own reason when saving fails
    const char* saveTo;   // what SaveTo answers
};
class ScreenCaptureThroughThePresenter : public ServicesFixture, public ::testing::WithParamInterface<CaptureCase> {};
}  // namespace

TEST_P(ScreenCaptureThroughThePresenter, AvailabilityAndResultFollowThePresenter) {
    const auto& c = GetParam();
    FakePresenter presenter;
    presenter.capturing = c.capturing;
    presenter.failure = c.failure;
    if (c.presenter) GameLoop::SetPresenter(&presenter);
    const fs::path file = fs::temp_directory_path() / ("sidestrike-capture-test-" + std::to_string(getpid()) + ".png");
    // A file left by an earlier run with the same process id would make the exists check pass or
    // fail wrongly.
    fs::remove(file);

    const bool drawn = c.presenter && c.capturing;
    EXPECT_EQ(ScreenCapture::isAvailable(), drawn);
    EXPECT_EQ(ScreenCapture::SaveTo(file.string()), c.saveTo);
    const bool saved = drawn && std::string(c.failure).empty();
    EXPECT_EQ(presenter.saved.size(), drawn ? 1u : 0u);  // a presenter that draws nothing is not asked
    EXPECT_EQ(fs::exists(file), saved);
    if (saved) {
        EXPECT_EQ(ReadBytes(file), presenter.png);
    }
    EXPECT_EQ(ScreenCapture::CapturePng(), saved ? presenter.png : std::vector<unsigned char>{});
    // GameLoop was given a pointer to a local, which dies before the fixture's TearDown clears it.
    GameLoop::SetPresenter(nullptr);
    fs::remove(file);
}

// NoPresenter keeps capturing true, so its refusal can come from the missing presenter alone.
INSTANTIATE_TEST_SUITE_P(
    BackEnds, ScreenCaptureThroughThePresenter,
    ::testing::Values(CaptureCase{"NoPresenter", false, true, "", "no screen capture in this back end"},
                      CaptureCase{"DrawsNothing", true, false, "", "no screen capture in this back end"},
                      CaptureCase{"Draws", true, true, "", ""},
                      CaptureCase{"SavingFails", true, true, "screenshot x.png: disk full",
                                  "screenshot x.png: disk full"}),
    [](const auto& instance) { return std::string(instance.param.name); });
