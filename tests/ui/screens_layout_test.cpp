// Every screen of the tour (tests/ui/layout_tour/) at the four screen shapes players have, at the
// player's smallest and largest text size: each screenshot the tour takes is a look at the live
// widget tree by the layout check instead of a picture, and none may show a fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dev/autoplay.h"
#include "platform/app/app_options.h"
#include "platform/app/presenter.h"
#include "platform/backends/headless/headless_driver.h"
#include "platform/base/json.h"
#include "platform/services/ads_service.h"
#include "platform/services/device_clock.h"
#include "platform/services/mobile_services.h"
#include "platform/services/save_transfer.h"
#include "platform/services/service_pump.h"
#include "support/game_fixture.h"
#include "support/headless_run.h"
#include "support/layout_check.h"

namespace {
namespace fs = std::filesystem;

// A presenter that draws nothing and, asked for a picture, checks the layout of the frame instead.
class LayoutLook : public Presenter {
public:
    explicit LayoutLook(ScreenSize s) : size_(s) {}
    ScreenSize Size() const override { return size_; }
    void DrawFrame() override {}
    bool CanCapture() const override { return true; }
    std::string SavePng(const std::string& file) override {
        looks.push_back(fs::path(file).stem().string());
        faults[looks.back()] = LayoutCheck::Faults();
        return "";
    }

    std::vector<std::string> looks;
    std::map<std::string, std::vector<std::string>> faults;

private:
    ScreenSize size_;
};

struct TourRun {
    std::string script;
    int width, height;
    int textSize;  // percent, the store's TextSize
};

std::string TourDir() { return std::string(SIDESTRIKE_SOURCE_DIR) + "/tests/ui/layout_tour"; }

std::vector<TourRun> AllRuns() {
    std::vector<std::string> scripts;
    for (const auto& e : fs::directory_iterator(TourDir()))
        if (e.path().extension() == ".script") scripts.push_back(e.path().stem().string());
    std::sort(scripts.begin(), scripts.end());
    std::vector<TourRun> out;
    for (int textSize : {100, 150})
        for (const auto& [w, h] :
             std::vector<std::pair<int, int>>{{1280, 720}, {2340, 1080}, {1024, 768}, {2520, 1080}})
            for (const std::string& s : scripts) out.push_back({s, w, h, textSize});
    return out;
}

// The store the script starts from, with the run's text size in it.
std::string PrefsLine(const std::string& path, int textSize) {
    std::ifstream in(path);
    Json prefs = Json::parse(R"({"int":{},"float":{},"string":{}})");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("#! prefs:", 0) == 0) prefs = Json::parse(line.substr(9));
    if (textSize != 100) prefs["int"]["TextSize"] = textSize;
    return prefs.dump();
}

class ScreensLayout : public GameFixture, public ::testing::WithParamInterface<TourRun> {
protected:
    // Each run as a fresh process would start it: the services kit, the ads, the built-in player
    // and the device clock are the process's own.
    static void ResetProcess() {
        Mobile::Reset();
        ServicePump::Reset();
        Advertisement::Reset();
        Autoplay::SetOn(false);
        DeviceClock::UseSystemClock();
        AppOptions::Current() = AppOptions{};
        SaveTransfer::SetExportHook(nullptr);
        SaveTransfer::SetImportHook(nullptr);
    }
    void SetUp() override {
        GameFixture::SetUp();
        ResetProcess();
        // The options page is toured with the save's keys a page shows beside its way back.
        SaveTransfer::SetExportHook([] { return std::string(); });
        SaveTransfer::SetImportHook([](const SaveTransfer::Refused&) {});
    }
    void TearDown() override {
        GameFixture::TearDown();
        ResetProcess();
    }
};
}  // namespace

TEST_P(ScreensLayout, NoScreenOfTheTourOverlapsSpillsOrHidesATap) {
    const TourRun& run = GetParam();
    const std::string script = TourDir() + "/" + run.script + ".script";
    const fs::path dir = fs::temp_directory_path() / ("sidestrike-layout-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string prefs = (dir / "prefs.json").string();
    std::ofstream(prefs) << PrefsLine(script, run.textSize) << "\n";
    std::vector<std::string> args{
        "--headless", "--seed", "3",        "--screen", std::to_string(run.width) + "x" + std::to_string(run.height),
        "--prefs",    prefs,    "--script", script};
    for (const std::string& a : ScenarioArgs(script)) args.push_back(a);
    AppOptions options;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse(args, options, error)) << error;
    LayoutLook look({run.width, run.height});
    const int code = RunHeadless(options, look);
    fs::remove_all(dir);
    ASSERT_EQ(code, 0) << run.script << " did not run to its end";
    ASSERT_FALSE(look.looks.empty());
    for (const std::string& name : look.looks) {
        const std::vector<std::string>& faults = look.faults[name];
        EXPECT_TRUE(faults.empty()) << name << " at " << run.width << "x" << run.height << ", text at " << run.textSize
                                    << " %:\n"
                                    << LayoutCheck::Describe(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreensLayout, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<TourRun>& i) {
                             return "s" + i.param.script + "_" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height) +
                                    (i.param.textSize != 100 ? "_text" + std::to_string(i.param.textSize) : "");
                         });
