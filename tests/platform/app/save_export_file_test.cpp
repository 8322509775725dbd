// The desktop's "export save": the file beside the save is the store a page can import.
#include "platform/app/save_export_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/pref_store.h"
#include "support/engine_fixture.h"

namespace {
// Checks the save export against a real folder on disk, then against two cases where no file can
// be written. Each test gets its own temporary folder, named from the process id and the test
// name, and opens the shared static PrefStore on a file inside it. The export takes no arguments:
// it works from whichever store is open, so a test has to open one first.
class SaveExportFile : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir =
            std::filesystem::temp_directory_path() / ("sidestrike-export-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run that had the same process id and test name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Detaches the shared store from the folder before the folder is deleted.
        PrefStore::OpenInMemory();
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }
    // A file that cannot be opened gives an empty string, which Json::parse then rejects.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(SaveExportFile, WritesTheStoreBesideTheSaveWithTheChangesNotYetSaved) {
    PrefStore::Open((dir / "prefs.json").string());
    PrefStore::SetInt("LevelManager_ChoiceLevel", 17);
    PrefStore::SetString("COIN_KEY", "{\"value\":4321}");
    const std::string path = ExportSaveBeside();
    ASSERT_EQ(path, (dir / "sidestrike-save.json").string());
    EXPECT_EQ(Json::parse(Read(path)), PrefStore::ToJson());
    EXPECT_EQ(Json::parse(Read(dir / "prefs.json")), PrefStore::ToJson()) << "the save itself was not written first";

    // Read back by the page's import rules, it is the same store.
    std::string why;
    PrefStore::OpenInMemory();
    ASSERT_TRUE(PrefStore::Import(Read(path), why)) << why;
    // The fallbacks, 0 and "", differ from the expected values, so a key lost in the import fails
    // here.
    EXPECT_EQ(PrefStore::GetInt("LevelManager_ChoiceLevel", 0), 17);
    EXPECT_EQ(PrefStore::GetString("COIN_KEY", ""), "{\"value\":4321}");
}

TEST_F(SaveExportFile, SaysNothingWasExportedWhereItCannotWrite) {
    PrefStore::OpenInMemory();
    EXPECT_EQ(ExportSaveBeside(), "") << "a store in memory only has no folder to export to";
    PrefStore::Open((dir / "prefs.json").string());
    // The store now has a folder, so only the blocked file name can make this export fail.
    std::filesystem::create_directories(dir / "sidestrike-save.json");  // a folder in the file's place
    EXPECT_EQ(ExportSaveBeside(), "");
}
