/*
 * Checks how ValueWraper keeps an int, a bool or a list of strings in PrefStore, as JSON text with
 * a single "value" member under the wrapper's key. Some tests write through SetValue and inspect
 * the store; others plant text in the store and read it through Value. The store is the state they
 * share, so wrappers on one key follow each other's writes and direct edits. An absent or
 * unreadable record gives the default passed to the constructor, while unreadable text and numbers
 * an int can't hold exactly also log a warning.
 */
#include "core/value_wraper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/pref_store.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {

using ValueWraperStore = GameFixture;

// Counts the values it is told about.
struct ChangeCounter {
    void OnIntChanged(int value) { seen.push_back(value); }
    // Kept in order of arrival, repeats included, so a test can compare the whole sequence.
    std::vector<int> seen;
};

TEST_F(ValueWraperStore, WritesTheCompactValueRecordForEveryStoredType) {
    ValueWraper<int> coins("TestInt", 0);
    ValueWraper<bool> sound("TestBool", true);
    ValueWraper<std::vector<std::string>> names("TestList", {});

    struct Case {
        std::function<void()> write;
        const char* key;
        const char* stored;
    };
    // The cases run in order on the same three wrappers, each overwriting the record before it.
    // Writing true to sound matches its default and must still be stored, and an empty list is
    // stored as [] rather than removed.
    const std::vector<Case> cases = {
        {[&] { coins.SetValue(250); }, "TestInt", R"({"value":250})"},
        {[&] { coins.SetValue(-17); }, "TestInt", R"({"value":-17})"},
        {[&] { sound.SetValue(true); }, "TestBool", R"({"value":true})"},
        {[&] { sound.SetValue(false); }, "TestBool", R"({"value":false})"},
        {[&] {
             names.SetValue({"a", "b"});
         },
         "TestList", R"({"value":["a","b"]})"},
        {[&] { names.SetValue({}); }, "TestList", R"({"value":[]})"},
    };
    for (const Case& c : cases) {
        c.write();
        // Compared as exact text, so added spaces or another member in the record would fail here.
        EXPECT_EQ(PrefStore::GetString(c.key), c.stored);
    }
}

TEST_F(ValueWraperStore, ReadsBackWhatWasWrittenRatherThanTheDefault) {
    ValueWraper<int> coins("TestInt", 5);
    ValueWraper<bool> sound("TestBool", true);
    ValueWraper<std::vector<std::string>> names("TestList", {"default"});

    // Each value written differs from its wrapper's default, so a read that fell back to the
    // default would be caught.
    coins.SetValue(-250);
    sound.SetValue(false);
    names.SetValue({"x", "y", "z"});

    EXPECT_EQ(coins.Value(), -250);
    EXPECT_FALSE(sound.Value());
    EXPECT_EQ(names.Value(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(ValueWraperStore, AbsentKeyReadsTheDefaultWithoutWritingIt) {
    ValueWraper<int> dinamond("TestInt", 100);
    ValueWraper<bool> isNew("TestBool", true);

    EXPECT_EQ(dinamond.Value(), 100);
    EXPECT_TRUE(isNew.Value());
    // Reading must leave no trace: no key is created and the store isn't marked as changed.
    EXPECT_FALSE(PrefStore::HasKey("TestInt"));
    EXPECT_FALSE(PrefStore::HasKey("TestBool"));
    EXPECT_FALSE(PrefStore::Dirty());
}

TEST_F(ValueWraperStore, EveryWriteRaisesOnChangedEvenWithTheSameValue) {
    ValueWraper<int> coins("TestInt", 0);
    ChangeCounter counter;
    coins.OnChanged.Subscribe(&counter, &ChangeCounter::OnIntChanged);

    coins.SetValue(10);
    // The same value again must still notify, which is why 10 appears twice in the expected list.
    coins.SetValue(10);
    coins.SetValue(coins.Value() + 5);
    // Once unsubscribed, the counter must not hear of the 99 written next.
    coins.OnChanged.Unsubscribe(&counter, &ChangeCounter::OnIntChanged);
    coins.SetValue(99);

    EXPECT_EQ(counter.seen, (std::vector<int>{10, 10, 15}));
}

TEST_F(ValueWraperStore, WrappersOnOneKeyAgreeAndSeeOtherWritersAtOnce) {
    ValueWraper<int> first("TestInt", 0);
    ValueWraper<int> second("TestInt", 0);

    first.SetValue(42);
    EXPECT_EQ(second.Value(), 42);

    // Written past both wrappers, so a value remembered from the earlier SetValue would show up as
    // 42 instead of 7.
    PrefStore::SetString("TestInt", R"({"value":7})");
    EXPECT_EQ(first.Value(), 7);

    // With the key gone, the reader returns to its default of 0, not to the last value it saw.
    PrefStore::DeleteKey("TestInt");
    EXPECT_EQ(second.Value(), 0);
}

TEST_F(ValueWraperStore, JsonFormIsNotAPlainIntegerUnderTheSameKey) {
    ValueWraper<int> coins("TestInt", 0);
    coins.SetValue(250);

    // This rules out only 250 and doesn't fix what GetInt gives for a key held as text. The next
    // check shows the record sitting in the store's "string" section.
    EXPECT_NE(PrefStore::GetInt("TestInt", -1), 250);
    EXPECT_EQ(PrefStore::ToJson()["string"]["TestInt"], R"({"value":250})");
}

TEST_F(ValueWraperStore, UnreadableStoredTextReadsTheDefaultWithAWarningNamingTheKey) {
    struct Case {
        const char* why;
        std::function<void()> store;
    };
    // Some of these are valid JSON and still refused: a bare 250, an array, and "250" in quotes,
    // which isn't converted to a number.
    const std::vector<Case> cases = {
        {"not JSON", [] { PrefStore::SetString("TamperedCoins", "lots of coins"); }},
        {"plain number text", [] { PrefStore::SetString("TamperedCoins", "250"); }},
        {"no value member", [] { PrefStore::SetString("TamperedCoins", R"({"amount":250})"); }},
        {"value of the wrong type", [] { PrefStore::SetString("TamperedCoins", R"({"value":"250"})"); }},
        {"array instead of object", [] { PrefStore::SetString("TamperedCoins", "[250]"); }},
        {"stored as an integer", [] { PrefStore::SetInt("TamperedCoins", 250); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The default 3 appears in none of the stored records, so reading 3 proves the fallback
        // was used.
        ValueWraper<int> coins("TamperedCoins", 3);
        c.store();
        EventCapture capture;

        EXPECT_EQ(coins.Value(), 3);

        auto warnings = capture.Logs("warning");
        // Asserted rather than expected, because the next line indexes the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"TamperedCoins\""), std::string::npos) << warnings[0];
    }
}

TEST_F(ValueWraperStore, StoredNumbersBeyondAnIntReadAsTheNearestIntWithAWarningNamingTheKey) {
    struct Case {
        const char* stored;
        int read;
        bool warned;
    };
    // Whole numbers out of range stop at the nearest limit: 2147483648 reads as 2147483647, and
    // 18446744073709551615 does too instead of wrapping to -1. 5.5 drops its fraction and warns.
    // 1e999 is too large even for a double and reads as 0, the wrapper's default. The lowest int
    // is spelled as a subtraction because 2147483648 doesn't fit an int literal.
    for (Case c :
         {Case{R"({"value":250})", 250, false}, Case{R"({"value":-2147483648})", -2147483647 - 1, false},
          Case{R"({"value":2147483648})", 2147483647, true}, Case{R"({"value":1000000000000})", 2147483647, true},
          Case{R"({"value":-1e12})", -2147483647 - 1, true}, Case{R"({"value":1e999})", 0, true},
          Case{R"({"value":18446744073709551615})", 2147483647, true}, Case{R"({"value":5.5})", 5, true}}) {
        SCOPED_TRACE(c.stored);
        ValueWraper<int> coins("COIN_KEY", 0);
        PrefStore::SetString("COIN_KEY", c.stored);
        EventCapture capture;
        EXPECT_EQ(coins.Value(), c.read);
        // The second read must give the same number without adding a warning to the count below.
        EXPECT_EQ(coins.Value(), c.read);
        auto warnings = capture.Logs("warning");
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << "one warning for repeated reads";
        if (c.warned) {
            EXPECT_NE(warnings[0].find("\"COIN_KEY\""), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(ValueWraperStore, RepeatedReadsOfTheSameBadTextWarnOnce) {
    ValueWraper<bool> sound("TamperedSound", true);
    PrefStore::SetString("TamperedSound", "{broken");
    EventCapture capture;

    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sound.Value());
    EXPECT_EQ(capture.Logs("warning").size(), 1u);

    // Different bad text under the same key is a new problem, so it earns a second warning.
    PrefStore::SetString("TamperedSound", "{broken differently");
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(capture.Logs("warning").size(), 2u);

    // A write replaces the broken text, so the read gives the stored false instead of the default
    // true and the count stays at two.
    sound.SetValue(false);
    EXPECT_FALSE(sound.Value());
    EXPECT_EQ(capture.Logs("warning").size(), 2u);
}

}  // namespace
