/*
 * Checks that ScoreQueue keeps runs in a file, in order and within bounds, and that Base64Text
 * carries arbitrary bytes as text. Each test works in a temporary folder of its own and proves
 * persistence by opening a second queue on the same path. A queue must be opened on its file
 * before runs are pushed, and its oldest run is at the front.
 */
#include "services/score_queue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "services/base64_text.h"

namespace {
namespace fs = std::filesystem;

// A folder of the test's own under /tmp, gone with it.
struct QueueFolder {
    QueueFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string and holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "sidestrike-queue-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~QueueFolder() {
        std::error_code ignored;
        // The error_code form is used because the throwing one could throw out of a destructor and
        // end the test program.
        fs::remove_all(path, ignored);
    }
    std::string File() const { return path + "/" + ScoreQueue::FileName; }
    std::string path;
};

RunSubmission QueueTestRun(const std::string& bytes, int64_t kills, const std::string& moment) {
    return RunSubmission{bytes, RunClaim{kills, 0, 0, 0}, moment};
}
}  // namespace

TEST(ScoreQueueFile, RunsOfAnyBytesComeBackFromTheFileInTheirOrder) {
    QueueFolder folder;
    // The length is given because the first byte is zero; without it the string would end there
    // and be empty.
    const std::string binary("\x00\xff\x10 run\n\x7f", 9);
    {
        ScoreQueue q;
        q.Open(folder.File());
        q.Push(QueueTestRun(binary, 3, "win"));
        q.Push(QueueTestRun("second", 4, "endless"));
    }
    struct stat st {};
    ASSERT_EQ(stat(folder.File().c_str(), &st), 0);
    // Only the owner may read or write the queue file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ScoreQueue again;
    again.Open(folder.File());
    ASSERT_EQ(again.Size(), 2u);
    EXPECT_EQ(again.Front().run, binary);
    EXPECT_EQ(again.Front().claim.kills, 3);
    EXPECT_EQ(again.Front().moment, "win");
    // Removing a run must reach the file too: the third queue opens the same path and finds only
    // "second".
    again.PopFront();
    ScoreQueue third;
    third.Open(folder.File());
    ASSERT_EQ(third.Size(), 1u);
    EXPECT_EQ(third.Front().run, "second");
}

TEST(ScoreQueueFile, PastItsBoundsTheOldestRunsAreDroppedWithAWarning) {
    QueueFolder folder;
    ScoreQueue q;
    q.Open(folder.File());
    for (int i = 0; i < 53; ++i) q.Push(QueueTestRun("run" + std::to_string(i), i, "win"));
    EXPECT_EQ(q.Size(), ScoreQueue::MaxRuns);
    // Of run0 to run52 the first three are dropped, which leaves 50.
    EXPECT_EQ(q.Front().run, "run3");
    // Bytes bound: three runs of 900 KiB cannot all stay under 2 MiB; the first goes.
    ScoreQueue big;
    QueueFolder other;
    big.Open(other.File());
    for (int i = 0; i < 3; ++i) big.Push(QueueTestRun(std::string(900 * 1024, static_cast<char>('a' + i)), i, "lose"));
    // Two runs make 1800 KiB raw but 2400 KiB as Base64, so both fit under 2 MiB only when the raw
    // bytes are counted.
    ASSERT_EQ(big.Size(), 2u);
    EXPECT_EQ(big.Front().run[0], 'b');
}

TEST(ScoreQueueFile, AFileThatDoesNotReadIsSetAsideAndTheQueueStartsEmpty) {
    // Four ways to fail: text that is not JSON, a run that is not Base64, an array where an object
    // belongs, and a kill count that is not a number. One bad entry is enough to reject the whole
    // file.
    for (const char* text : {"{not json", R"({"version":1,"runs":[{"run":"%%%","claim":{}}]})", "[1,2,3]",
                             R"({"version":1,"runs":[{"run":"YWJj","claim":{"kills":"many"}}]})"}) {
        QueueFolder folder;
        std::ofstream(folder.File()) << text;
        ScoreQueue q;
        q.Open(folder.File());
        EXPECT_TRUE(q.Empty()) << text;
        EXPECT_FALSE(fs::exists(folder.File())) << text;
        bool aside = false;
        // The part of the name after the prefix varies, so the folder is searched for the prefix.
        for (const auto& entry : fs::directory_iterator(folder.path))
            aside = aside || entry.path().filename().string().rfind("scores_queue.json.corrupt-", 0) == 0;
        EXPECT_TRUE(aside) << text;
        q.Push(QueueTestRun("fresh", 1, "win"));  // and the queue goes on in a new file
        ScoreQueue again;
        again.Open(folder.File());
        EXPECT_EQ(again.Size(), 1u) << text;
    }
}

TEST(ScoreQueueFile, Base64TextRoundTripsAndRefusesWhatIsNotBase64) {
    for (const std::string& bytes :
         {std::string(), std::string("a"), std::string("ab"), std::string("abc"), std::string("\x00\x01\xfe\xff", 4)})
        EXPECT_EQ(Base64Text::Decode(Base64Text::Encode(bytes)), bytes);
    // Four bytes are one full group of three plus one left over, and that single byte takes two
    // padding signs.
    EXPECT_EQ(Base64Text::Encode("abcd"), "YWJjZA==");
    // In order: a length that is not a multiple of four, padding before a letter, a character
    // outside the alphabet, and padding where the group's first character belongs.
    for (const char* bad : {"YWJ", "YW=j", "Y$Jj", "=AAA"}) EXPECT_FALSE(Base64Text::Decode(bad).has_value()) << bad;
}
