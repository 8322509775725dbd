/*
 * Compares the stored global values with a table of keys and defaults, then writes two of them and
 * inspects the text in the preference store. The values differ in type, so each is wrapped in a
 * Row whose closures hand it out as JSON, and one loop can check them all. SetValue writes the
 * value as a small JSON object under its key and tells the OnChanged subscribers.
 */
#include "core/game_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/pref_store.h"
#include "platform/base/json.h"
#include "support/game_fixture.h"

namespace {

using GameInfoValues = GameFixture;

// One global value seen through its key and its value as JSON, whatever its type.
struct Row {
    std::string key;
    Json expectedDefault;
    std::function<const std::string&()> saveKey;
    std::function<Json()> read;
};

template <class T>
Row RowOf(ValueWraper<T>& w, std::string key, Json expectedDefault) {
    // The explicit return type matters: without it the lambda would return a copy, and the
    // reference passed on by std::function would dangle. The value is captured by reference and
    // must outlive the Row.
    return Row{std::move(key), std::move(expectedDefault), [&w]() -> const std::string& { return w.SaveKey; },
               [&w] { return Json(w.Value()); }};
}

// The table in the order the values are declared.
std::vector<Row> Table() {
    return {
        RowOf(GameInfo::COIN, "COIN_KEY", 0),
        RowOf(GameInfo::MapLevel, "MAP_LEVEL_KEY", 1),
        RowOf(GameInfo::SoundOn, "SOUND_KEY", true),
        RowOf(GameInfo::MusicBgOn, "BG_SOUND_KEY", true),
        RowOf(GameInfo::IsRemoveBannerAds, "BANNER_ADS_KEY", false),
        RowOf(GameInfo::abc, "abc", Json::array()),
        RowOf(GameInfo::Dinamond, "DINAMO_KEY", 100),
        RowOf(GameInfo::IsNew, "IsNew", true),
        RowOf(GameInfo::SpinNumber, "SpinNumber", 0),
        RowOf(GameInfo::EndlessWave, "EndlessWave", 0),
        RowOf(GameInfo::CanSpin, "CanSpin", false),
        RowOf(GameInfo::AdsShowCount, "AdsShowCount", 0),
        RowOf(GameInfo::UseFirstBackground, "UseFirstBackground", false),
    };
}

TEST_F(GameInfoValues, EveryValueHasItsKeyAndReadsItsDefaultOnAFreshInstall) {
    auto table = Table();
    ASSERT_EQ(table.size(), 13u);
    for (const Row& row : table) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.saveKey(), row.key);
        EXPECT_EQ(row.read(), row.expectedDefault);
        // Checked after the read above, so it also shows that reading a default doesn't store it.
        EXPECT_FALSE(PrefStore::HasKey(row.key));
    }
}

TEST_F(GameInfoValues, TurningSoundOffStoresFalseAndReadsFalse) {
    // The default is true, so reading false can't be mistaken for a missing key.
    GameInfo::SoundOn.SetValue(false);

    EXPECT_TRUE(PrefStore::HasKey("SOUND_KEY"));
    EXPECT_EQ(PrefStore::GetString("SOUND_KEY"), R"({"value":false})");
    EXPECT_FALSE(GameInfo::SoundOn.Value());
}

TEST_F(GameInfoValues, CoinsAreAddedByReadingAddingAndWriting) {
    std::vector<int> shown;
    int token = 0;
    GameInfo::COIN.OnChanged.Subscribe(&token, [&shown](int v) { shown.push_back(v); });

    // 0 + 500 = 500, then 500 - 120 = 380; subscribers receive the new total, not the difference.
    GameInfo::COIN.SetValue(GameInfo::COIN.Value() + 500);
    GameInfo::COIN.SetValue(GameInfo::COIN.Value() - 120);
    // The value is global but `shown` is local, so a subscription left in place would write
    // through a dead reference.
    GameInfo::COIN.OnChanged.Unsubscribe(&token);

    EXPECT_EQ(GameInfo::COIN.Value(), 380);
    EXPECT_EQ(PrefStore::GetString("COIN_KEY"), R"({"value":380})");
    EXPECT_EQ(shown, (std::vector<int>{500, 380}));
}

}  // namespace
