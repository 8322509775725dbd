// The save file named by --prefs: whatever it names is replaced by the first save, so only a
// regular file (or a place where none is yet) is taken.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/process.h"

namespace {
// Points the user's data folder into the sandbox while it lives, so a run that fell back to the
// default store could be seen there and never touches the real one.
class DataFolderIn {
public:
    explicit DataFolderIn(const std::filesystem::path& dir) {
        if (const char* was = std::getenv("XDG_DATA_HOME")) old_ = was;
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~DataFolderIn() {
        if (old_.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", old_.c_str(), 1);
    }
    DataFolderIn(const DataFolderIn&) = delete;
    DataFolderIn& operator=(const DataFolderIn&) = delete;

private:
    std::string old_;
};
}  // namespace

TEST(PrefsOption, AnEmptyNameAFolderADeviceOrAPipeIsRefusedWithExitTwoAndLeftAsItWas) {
    namespace fs = std::filesystem;
    HeadlessSandbox box;
    DataFolderIn data(box.dir / "data");
    fs::create_directories(box.dir / "folder");
    ASSERT_EQ(mkfifo(box.Path("pipe").c_str(), 0644), 0);
    fs::create_symlink(box.dir / "pipe", box.dir / "link-to-pipe");
    // A character device of our own (the null device's numbers), never the system's /dev/null.
    const bool device = mknod(box.Path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        std::string prefs, kind;
    };
    std::vector<Case> cases = {{"", "needs a file name"},
                               {box.Path("folder"), "is a folder"},
                               {box.Path("pipe"), "is a pipe"},
                               {box.Path("link-to-pipe"), "is a pipe"}};
    if (device) cases.push_back({box.Path("device"), "is a character device"});
    const std::string script = box.Write("s.script", "pref int COIN_KEY 5\nwait 1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE("--prefs \"" + c.prefs + "\"");
        HeadlessRun run = box.Run({"--headless", "--seconds", "2", "--prefs", c.prefs, "--script", script}, false);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.err.rfind("sidestrike: --prefs ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.kind), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    }
    EXPECT_TRUE(fs::is_empty(box.dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(box.dir / "pipe"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(box.dir / "link-to-pipe")));
    if (device) {
        EXPECT_TRUE(fs::is_character_file(box.dir / "device"));
    }
    EXPECT_FALSE(fs::exists(box.dir / "data")) << "no run fell back to the default store";

    // A store that is there, also through a link, and a place where none is yet are taken.
    box.Write("real.json", R"({"int":{},"float":{},"string":{}})");
    fs::create_symlink(box.dir / "real.json", box.dir / "link.json");
    for (const std::string& prefs : {box.Path("link.json"), box.Path("new/prefs.json")}) {
        HeadlessRun run = box.Run({"--headless", "--prefs", prefs, "--script", script}, false);
        EXPECT_EQ(run.exitCode, 0) << prefs << ": " << run.err;
    }
    EXPECT_NE(ReadFile(box.Path("real.json")).find("COIN_KEY"), std::string::npos);
    EXPECT_TRUE(fs::exists(box.dir / "new/prefs.json"));
}
