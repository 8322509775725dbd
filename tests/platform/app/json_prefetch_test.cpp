#include "platform/app/json_prefetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/resources.h"
#include "support/event_capture.h"

namespace {
// A folder of records in the temporary directory, set as the assets root for one test.
class Prefetched : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::Root();
        // One folder per test: ctest runs the tests of this suite side by side.
        root_ = std::filesystem::temp_directory_path() /
                ("sidestrike_json_prefetch_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Things");
        Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        JsonPrefetch::Reset();
        Resources::SetRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "Things" / (name + ".json")) << text;
    }
    std::string File(const std::string& name) const { return (root_ / "Things" / (name + ".json")).string(); }

    std::string saved_;
    std::filesystem::path root_;
};
}  // namespace

TEST_F(Prefetched, ARecordReadAheadIsTheRecordAsReadWhenAsked) {
    Write("a", R"({"bones": [{"name": "hip", "x": 0.1}, {"name": "head", "y": 2e3}], "z": true})");
    Write("b", R"([1, 2.5, "three"])");
    const Json a = *Resources::LoadJson("Things/a");
    const Json b = *Resources::LoadJson("Things/b");
    Resources::Prefetch("Things");
    EXPECT_EQ(Resources::LoadJson("Things/b"), b);
    EXPECT_EQ(Resources::LoadJson("Things/a"), a);
    // Handed out once: the next read is the usual one, with the same answer.
    EXPECT_EQ(JsonPrefetch::Take(File("a")), std::nullopt);
    EXPECT_EQ(Resources::LoadJson("Things/a"), a);
}

TEST_F(Prefetched, AFileTheWorkerCannotParseIsReadTheUsualWayWithItsFault) {
    Write("broken", R"({"bones": [)");
    EventCapture events;
    Resources::Prefetch("Things");
    EXPECT_EQ(JsonPrefetch::Take(File("broken")), std::nullopt);
    EXPECT_TRUE(events.Logs("error").empty()) << "the worker reports nothing";
    EXPECT_EQ(Resources::LoadJson("Things/broken"), std::nullopt);
    ASSERT_EQ(events.Logs("error").size(), 1u);
    EXPECT_NE(events.Logs("error")[0].find("is not valid JSON"), std::string::npos);
    EXPECT_EQ(JsonPrefetch::Take(File("never asked")), std::nullopt);
}
