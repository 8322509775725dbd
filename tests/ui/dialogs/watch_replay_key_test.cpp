/*
 * Checks that a lost battle, once recorded, puts a watch key on the lose dialog and that pressing
 * it hands the kept file to the watcher. The fixture starts the recorder against a temporary
 * folder and stores the file name it is given in a member. The test then measures the row of keys,
 * presses the new one and compares that name with the shelf's last kept run.
 */
#include "ui/dialogs/watch_replay_button.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app/app_options.h"
#include "platform/app/pref_store.h"
#include "platform/replay/replay_recorder.h"
#include "platform/replay/replay_shelf.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/dialogs_fixture.h"
#include "ui/dialogs/lose_dialog.h"

namespace fs = std::filesystem;

namespace {
// A result dialog of a windowed run: the recorder on, a save folder of its own for the kept runs,
// and a watcher that notes which file it was asked to show.
class WatchReplayKey : public DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        // Process id and test name keep runs side by side out of each other's folder; the removal
        // below clears what an earlier run with the same name left.
        dir = fs::temp_directory_path() / ("sidestrike-watch-key-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        PrefStore::Open((dir / "prefs.json").string());
        AppOptions options;
        options.prefs = (dir / "prefs.json").string();
        ReplayRecorder::Begin(options, "window");
        ReplayRecorder::Booted();
        // The lambda captures this, so it must be uninstalled before the fixture is destroyed;
        // TearDown does that first.
        ReplayShelf::SetWatcher([this](const std::string& file) {
            watched = file;
            return true;
        });
    }
    void TearDown() override {
        ReplayShelf::SetWatcher({});
        ReplayRecorder::End();
        // The store leaves its file before the folder holding that file is deleted.
        PrefStore::OpenInMemory();
        fs::remove_all(dir);
        DialogsFixture::TearDown();
    }
    fs::path dir;
    std::string watched;
};
}  // namespace

TEST_F(WatchReplayKey, ADefeatOffersItsRunWithACaptionedKeyAtTheEndOfTheCentredRow) {
    EmptyStreet();
    AdsLoaded();
    Lose().Show(0);
    TickSeconds(EntranceSeconds);
    Transform* found = Lose().transform().Find("content/watchReplayButton");
    ASSERT_NE(found, nullptr) << "a kept run is offered on the dialog";
    auto* key = found->gameObject()->GetComponent<Button>();
    ASSERT_NE(key, nullptr);
    Text* caption = found->gameObject()->GetComponentInChildren<Text>(true);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "WATCH");

    // The row of square keys the watch key joined stays centred on the card and keeps its spacing.
    const float rowY = found->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y;
    // The bounds start far outside any layout, so the first key found replaces both.
    float sum = 0, left = 1e9f, right = -1e9f;
    int keys = 0;
    for (Transform* child : found->parent()->children()) {
        auto* rt = child->gameObject()->GetComponent<RectTransform>();
        // A key belongs to the row if it is a sibling with a button at exactly the same height as
        // the watch key; other children are skipped.
        if (!rt || !child->gameObject()->GetComponent<Button>() || rt->anchoredPosition().y != rowY) continue;
        sum += rt->anchoredPosition().x;
        left = std::min(left, rt->anchoredPosition().x);
        right = std::max(right, rt->anchoredPosition().x);
        ++keys;
    }
    EXPECT_EQ(keys, 5) << "replay, home, shop, ranking and watch";
    EXPECT_NEAR(sum / keys, 0, 1) << "the row is centred";
    // Five keys have four gaps of 160, so the outer centres lie 640 apart, at about -320 and 320
    // when centred.
    EXPECT_NEAR(right - left, 4 * 160, 1) << "evenly spaced";

    key->Press();
    EXPECT_FALSE(watched.empty());
    EXPECT_EQ(watched, ReplayShelf::LastKept());
}
