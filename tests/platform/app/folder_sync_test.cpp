#include "platform/app/folder_sync.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/app/pref_store.h"

namespace {
std::filesystem::path Scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("sidestrike-folder-sync-" + std::to_string(getpid()) + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

// Runs FolderSync::Wait on a thread of its own: whether it returned within `seconds`. A Wait that
// never returns is then a failure rather than a test that hangs.
bool WaitReturnsWithin(double seconds) {
    auto waited = std::async(std::launch::async, [] { FolderSync::Wait(); });
    const bool ready = waited.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
    if (!ready) std::thread([w = std::move(waited)]() mutable { w.wait(); }).detach();
    return ready;
}

TEST(FolderSync, ManyAsksInARowAreAllMetAndAFolderThatIsGoneIsNoFault) {
    const auto dir = Scratch("a");
    for (int i = 0; i < 50; ++i) FolderSync::Start(i % 5 == 4 ? (dir / "gone").string() : dir.string());
    EXPECT_TRUE(WaitReturnsWithin(30)) << "every ask is met, the missing folder's included";
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitReturnsWithin(30));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << "nothing in flight: at once";
    EXPECT_FALSE(std::filesystem::exists(dir / "gone")) << "a flush makes no folder";
    // The worker goes on after the gone folder: a later ask is met too.
    FolderSync::Start(dir.string());
    EXPECT_TRUE(WaitReturnsWithin(30));
    std::filesystem::remove_all(dir);
}

// A fork stops the worker (a child has only the forking thread): both sides go on saving, each
// with a worker of its own.
TEST(FolderSync, BothSidesOfAForkGoOnSaving) {
    const auto dir = Scratch("b");
    const std::string file = (dir / "prefs.json").string();
    PrefStore::Open(file);
    PrefStore::SetInt("Generation", 1);
    ASSERT_TRUE(PrefStore::Save());  // starts the worker, its flush likely still under way
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore::SetInt("Generation", 2);
        const bool saved = PrefStore::Save() && PrefStore::Save();
        FolderSync::Wait();
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    PrefStore::Open(file);
    EXPECT_EQ(PrefStore::GetInt("Generation"), 2);
    PrefStore::SetInt("Generation", 3);
    EXPECT_TRUE(PrefStore::Save());
    FolderSync::Wait();
    PrefStore::Open(file);
    EXPECT_EQ(PrefStore::GetInt("Generation"), 3);
    PrefStore::OpenInMemory();
    std::filesystem::remove_all(dir);
}
