/*
 * Checks typed values kept as JSON text in a Prefs store, both under one fixed key and as a family
 * of keys built from a prefix and a suffix. Writes go straight to the store and then notify
 * subscribers; reads parse the stored text again. The two kinds differ on unreadable text:
 * PrefValue falls back to its default with a warning, while PrefValueAdditionSuffixes throws to
 * the caller. Each test gets a fresh in-memory store and a capturing logger.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "lib/zanth/persistent/PrefValue.h"
#include "lib/zanth/persistent/PrefValueAdditionSuffixes.h"

using lib::zanth::PersistentDataObject::PrefValue;
using lib::zanth::PersistentDataObject::PrefValueAdditionSuffixes;

namespace {

class PrefValueTest : public ::testing::Test {
protected:
    void SetUp() override { log.EnableCapture(true); }

    std::string Warning(const std::string& key, const std::string& type) const {
        // The tests compare the whole message, so a change of wording in the library has to be
        // repeated here.
        return "Failed to deserialize Keystash key '" + key + "' to type '" + type +
               "'. Using default value.";
    }

    std::unique_ptr<engine::Prefs> store = engine::Prefs::InMemory();
    engine::Logger log;
};

}  // namespace

TEST_F(PrefValueTest, StoredTextOfEachTypeReadsBack) {
    struct IntCase {
        int value;
        const char* text;
    };
    // The two limits of int make sure that the range check does not turn away the outermost values
    // that still fit.
    for (const auto& c : {IntCase{250, "250"}, IntCase{0, "0"}, IntCase{-5, "-5"},
                          IntCase{INT_MIN, "-2147483648"}, IntCase{INT_MAX, "2147483647"}}) {
        PrefValue<int> v(*store, &log, "i", 1);
        v.Value(c.value);
        EXPECT_EQ(store->GetString("i"), c.text);
        EXPECT_EQ(v.Value(), c.value);
    }
    PrefValue<bool> b(*store, &log, "b", true);
    b.Value(false);
    EXPECT_EQ(store->GetString("b"), "false");
    EXPECT_FALSE(b.Value());
    b.Value(true);
    EXPECT_EQ(store->GetString("b"), "true");

    struct StrCase {
        std::string value;
        std::string text;
    };
    for (const auto& c : {StrCase{"", R"("")"}, StrCase{R"(a"b\c)", R"("a\"b\\c")"},
                          StrCase{"line\nbreak\t\x01", R"("line\nbreak\t\u0001")"},
                          StrCase{"2024-01-02 03:04:05Z \xC3\xA9", "\"2024-01-02 03:04:05Z \xC3\xA9\""}}) {
        PrefValue<std::string> s(*store, &log, "s", "def");
        s.Value(c.value);
        EXPECT_EQ(store->GetString("s"), c.text);
        EXPECT_EQ(s.Value(), c.value);
    }
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(PrefValueTest, DefaultAppliesOnlyWhileNoEntryExists) {
    PrefValue<int> coin(*store, &log, "Coin", 100);
    PrefValue<bool> sound(*store, &log, "Sound", true);
    EXPECT_EQ(coin.Value(), 100);
    EXPECT_FALSE(coin.HasKey());
    EXPECT_TRUE(sound.Value());

    // Writing a value equal to the default still creates an entry, so HasKey turns true although
    // Value reads the same as before.
    coin.Value(100);
    EXPECT_TRUE(coin.HasKey());
    EXPECT_EQ(store->GetString("Coin"), "100");
    sound.Value(false);
    EXPECT_FALSE(sound.Value());

    // No copy is kept: another holder of the key sees the write at once.
    PrefValue<int> other(*store, &log, "Coin", 0);
    other.Value(7);
    EXPECT_EQ(coin.Value(), 7);

    coin.Delete();
    EXPECT_FALSE(coin.HasKey());
    EXPECT_EQ(coin.Value(), 100);
}

TEST_F(PrefValueTest, UnreadableTextGivesDefaultAndWarnsOnEveryRead) {
    struct Case {
        const char* type;
        std::string text;
    };
    // Int32 refuses fractions, quoted numbers, trailing text and values past 2147483647, such as
    // 3000000000. Boolean takes the lower-case JSON words and not 1 or True. String needs its
    // quotes, so bare abc is unreadable too.
    const std::vector<Case> cases = {
        {"Int32", "abc"},
        {"Int32", "true"},
        {"Int32", "5.5"},
        {"Int32", "3000000000"},
        {"Int32", R"("5")"},
        {"Int32", ""},
        {"Int32", "5 6"},
        {"Boolean", "1"},
        {"Boolean", "True"},
        {"Boolean", R"("true")"},
        {"String", "abc"},
        {"String", "5"},
        {"String", R"("unterminated)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " <- " + c.text);
        log.ClearCaptured();
        store->SetString("key", c.text);
        const std::string type = c.type;
        if (type == "Int32") {
            PrefValue<int> v(*store, &log, "key", 42);
            EXPECT_EQ(v.Value(), 42);
            EXPECT_EQ(v.Value(), 42);
        } else if (type == "Boolean") {
            PrefValue<bool> v(*store, &log, "key", true);
            EXPECT_TRUE(v.Value());
            EXPECT_TRUE(v.Value());
        } else {
            PrefValue<std::string> v(*store, &log, "key", "def");
            EXPECT_EQ(v.Value(), "def");
            EXPECT_EQ(v.Value(), "def");
        }
        // Two reads give two warnings: the failure is not remembered. The total of two also shows
        // that nothing else was logged.
        EXPECT_EQ(log.CountCaptured(Warning("key", type)), 2);
        EXPECT_EQ(log.Captured().size(), 2u);
        EXPECT_EQ(log.Captured()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(store->GetString("key"), c.text);  // not repaired by reading
    }
}

TEST_F(PrefValueTest, LenientReadsAndForeignEntries) {
    PrefValue<int> v(*store, &log, "n", 1);
    store->SetString("n", " 7 ");
    EXPECT_EQ(v.Value(), 7);
    // A fraction of zero still makes a whole number, so 5.0 reads as 5, while 5.5 is refused in
    // the test above.
    store->SetString("n", "5.0");
    EXPECT_EQ(v.Value(), 5);
    EXPECT_TRUE(log.Captured().empty());

    // A number kept in the store's own int or float kind (a hand edit) is read as that number, not
    // lost to the default; one that is no whole number still falls back with the warning.
    store->SetInt("n", 9);
    EXPECT_EQ(v.Value(), 9);
    store->SetFloat("n", 12.0f);
    EXPECT_EQ(v.Value(), 12);
    EXPECT_TRUE(log.Captured().empty());
    // 2.5 is not rounded or cut to 2; the read gives the default 1 and warns once.
    store->SetFloat("n", 2.5f);
    EXPECT_EQ(v.Value(), 1);
    EXPECT_EQ(log.CountCaptured(Warning("n", "Int32")), 1);

    // Without a logger a bad read still just gives the default.
    PrefValue<int> quiet(*store, nullptr, "n", 3);
    EXPECT_EQ(quiet.Value(), 3);
}

TEST_F(PrefValueTest, BytesThatAreNotUtf8AreStoredReplacedInsteadOfFailing) {
    PrefValue<std::string> s(*store, &log, "s", "");
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape. The
    // byte FF never occurs in UTF-8; it comes back as EF BF BD, the encoding of the replacement
    // character U+FFFD.
    ASSERT_NO_THROW(s.Value(std::string("a\xFF") + "b"));
    EXPECT_EQ(s.Value(),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(PrefValueTest, EveryWriteNotifiesInOrderAndRemovedHandlersStayQuiet) {
    PrefValue<int> coin(*store, &log, "Coin", 100);
    std::vector<int> calls;
    coin.onValueChange.Subscribe([&] { calls.push_back(1); });
    const auto second = coin.onValueChange.Subscribe([&] { calls.push_back(2); });
    coin.onValueChange.Subscribe([&] {
        calls.push_back(3);
        EXPECT_EQ(coin.Value(), 5);  // notified after the store holds the new value
    });

    coin.Value(5);
    // Writing the same value again notifies again; there is no check for a change.
    coin.Value(5);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 2, 3}));

    calls.clear();
    coin.onValueChange.Unsubscribe(second);
    coin.SetValue(5);
    // Delete notifies nobody: the expected calls come from SetValue alone. A call from Delete
    // would also break the third handler's check, since Value would read 100 by then.
    coin.Delete();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(PrefValueTest, SuffixFamilyComposesKeysAndStoresJson) {
    PrefValueAdditionSuffixes<int> stars(*store, "Stars", 0);
    EXPECT_EQ(stars.GetPrefKey("7"), "Stars_7");
    // The underscore is added even when the suffix is empty, so the empty suffix has an entry of
    // its own.
    EXPECT_EQ(stars.GetPrefKey(""), "Stars_");
    EXPECT_EQ(stars.GetValue("7"), 0);

    int notified = 0;
    // One event serves the whole family and does not say which suffix changed. Three writes over
    // two keys give three calls.
    stars.onValueChange.Subscribe([&] { ++notified; });
    stars.SetValue("7", 3);
    stars.SetValue("", -1);
    stars.SetValue("", -1);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(store->GetString("Stars_7"), "3");
    EXPECT_EQ(stars.GetValue("7"), 3);
    EXPECT_EQ(stars.GetValue(""), -1);
    EXPECT_EQ(stars.GetValue("8"), 0);

    PrefValueAdditionSuffixes<std::string> names(*store, "Name", "none");
    names.SetValue("a", R"(q"b\)");
    EXPECT_EQ(names.GetValue("a"), R"(q"b\)");
}

// No logger is passed to this class, so the exception is what carries the key, the wanted type and
// the offending text. The stored text is left as it was, and a suffix without an entry still gives
// the default.
TEST_F(PrefValueTest, SuffixValueThatDoesNotParseIsReportedToTheCaller) {
    PrefValueAdditionSuffixes<bool> seen(*store, "Seen", false);
    store->SetString("Seen_3", "yes");
    try {
        seen.GetValue("3");
        FAIL() << "no error for an unreadable value";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("'Seen_3'"), std::string::npos) << what;
        EXPECT_NE(what.find("Boolean"), std::string::npos) << what;
        EXPECT_NE(what.find("'yes'"), std::string::npos) << what;
    }
    EXPECT_EQ(store->GetString("Seen_3"), "yes");
    EXPECT_FALSE(seen.GetValue("4"));
}
