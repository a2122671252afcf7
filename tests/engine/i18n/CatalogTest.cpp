// The catalogue reader, the plural rules, placeholders, the pseudo-language and how a locale name picks
// a language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/i18n/Catalog.h"
#include "engine/i18n/Languages.h"
#include "engine/i18n/PluralRule.h"
#include "engine/i18n/Tr.h"
#include "engine/io/FileBytes.h"

namespace {

using engine::Catalog;
using engine::Languages;
using engine::PluralRule;

// Checks the path a text takes from a locale name to the screen: a language is matched, its built
// catalogue is loaded from bytes, a plural rule chooses among forms, and placeholders are filled.
// Refused input is part of the contract. A rule or catalogue that fails to parse must report an
// error and go on behaving as English, so the failure tests check the answers as well as the
// result. The pseudo-language needs no catalogue file. The last test changes the process
// environment and clears it again when done.
TEST(PluralRule, TheShippedLanguagesRulesPickTheirForms) {
    struct Case {
        // Each pair is a count and the index of the form expected for it.
        const char* header;
        std::vector<std::pair<unsigned long, int>> forms;
    };
    // The teens are the trap in the three-form rules. In the first of them 11 ends in 1, but
    // 11%100 is 11, so it falls through to form 2, while 21 gets form 0 and 22 form 1. The rule
    // after it tests n==1 instead, so there 21 gets form 2.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
         "2);",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {25, 2}, {111, 2}, {101, 0}}},
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}}},
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
    };
    for (const Case& c : cases) {
        PluralRule rule;
        std::string error;
        ASSERT_TRUE(rule.Parse(c.header, error)) << c.header << ": " << error;
        for (auto [n, form] : c.forms) EXPECT_EQ(rule.Form(n), form) << c.header << " n=" << n;
    }
}

TEST(PluralRule, AMalformedRuleIsRefusedAndAFormOutOfRangeFallsToTheFirst) {
    // One broken input per kind: an unfinished expression, zero forms, no form count, a
    // conditional without its middle part, and an expression buried in dozens of brackets.
    for (const char* bad :
         {"nplurals=2; plural=(n != ;", "nplurals=0; plural=0;", "plural=n;", "nplurals=2; plural=n ? : 1;",
          "nplurals=2; "
          "plural=((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((n))))))))))))))))))))))"
          "))))))))))))))))))))))))))))))))))))))))))))));"}) {
        PluralRule rule;
        std::string error;
        EXPECT_FALSE(rule.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        // Both counts are checked, because a rule stuck on form 0 would pass with 1 alone.
        EXPECT_EQ(rule.Form(1), 0);  // still English
        EXPECT_EQ(rule.Form(2), 1);
    }
    PluralRule rule;
    std::string error;
    ASSERT_TRUE(rule.Parse("nplurals=2; plural=n;", error));
    // n=7 evaluates to 7, but nplurals=2 allows only 0 and 1.
    EXPECT_EQ(rule.Form(7), 0);  // the expression names a form the catalogue lacks
    // The rule parses, since the division matters only once Form evaluates it.
    ASSERT_TRUE(rule.Parse("nplurals=2; plural=n/0;", error));
    EXPECT_EQ(rule.Form(7), 0);  // no crash on a division by zero
}

// Returns the bytes of a built catalogue of at most 1 MiB. EXPECT is used because ASSERT cannot
// return from a function that has a value to give back; after a failed read the caller's own
// ASSERT ends the test.
std::string Shipped(const std::string& code) {
    std::string bytes, error;
    EXPECT_TRUE(engine::FileBytes::Read(std::filesystem::path(PINFALL_ASSETS_DIR) / "i18n" / (code + ".mo"),
                                        1 << 20, bytes, error))
        << error;
    return bytes;
}

TEST(Catalog, ABuiltCatalogueTranslatesAndPluralisesAndLeavesUnknownTextsInEnglish) {
    Catalog ru;
    std::string error;
    ASSERT_TRUE(ru.LoadBytes(Shipped("ru"), error)) << error;
    EXPECT_EQ(ru.Get("GIVE UP"), "СДАТЬСЯ");
    EXPECT_EQ(ru.Get("not a text of the game"), "not a text of the game");
    const char* one = "You have finished the only level!\nMore levels coming soon.";
    const char* many = "You have finished all {} levels!\nMore levels coming soon.";
    // Only the noun's ending is looked for, so the rest of the translation can be reworded. Counts
    // 2, 5 and 21 reach the three Russian forms; 21 takes the singular noun.
    EXPECT_NE(ru.GetPlural(one, many, 2).find("уровня"), std::string::npos);
    EXPECT_NE(ru.GetPlural(one, many, 5).find("уровней"), std::string::npos);
    EXPECT_NE(ru.GetPlural(one, many, 21).find("уровень"), std::string::npos);
    // A catalogue that loaded nothing picks between the two English texts, and the plural comes
    // back with its {} still unfilled.
    Catalog english;
    EXPECT_EQ(english.GetPlural(one, many, 1), one);
    EXPECT_EQ(english.GetPlural(one, many, 3), many);
}

TEST(Catalog, ADamagedCatalogueIsRefusedAndLeavesEnglish) {
    const std::string good = Shipped("de");
    // Keeps the edits at bytes 16 and 17 inside the string.
    ASSERT_GT(good.size(), 64u);
    std::string pointsOutside = good;
    // In a little-endian catalogue these are the two low bytes of the offset, which makes it at
    // least 65535.
    pointsOutside[16] = '\xff';  // the translations' table offset, far past the end
    pointsOutside[17] = '\xff';
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not a catalogue", std::string(100, 'x')},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a table outside the file", pointsOutside},
    };
    for (const auto& [what, bytes] : cases) {
        Catalog c;
        std::string error;
        EXPECT_FALSE(c.LoadBytes(bytes, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(c.Get("GIVE UP"), "GIVE UP") << what;
    }
    // The same fallback one level up: a failed Use must leave the world's language code at en, and
    // Tr returning its key.
    engine::World world(engine::WorldConfig{});
    std::string error;
    EXPECT_FALSE(engine::Translations::Use(world, "de", error));  // no assets folder in this world
    EXPECT_EQ(engine::Translations::Code(world), "en");
    EXPECT_EQ(engine::Tr(world, "GIVE UP"), "GIVE UP");
}

TEST(Pseudo, EveryTextIsAccentedAboutFortyPercentLongerAndKeepsItsPlaceholders) {
    const std::string shown = Catalog::Pseudolocalize("Unlocks at LEVEL {}");
    EXPECT_NE(shown.find("{}"), std::string::npos);
    // The original word must be gone, which shows that its letters were replaced and not just
    // wrapped in brackets.
    EXPECT_EQ(shown.find("Unlocks"), std::string::npos);
    EXPECT_EQ(shown.front(), '[');
    EXPECT_EQ(shown.back(), ']');
    const std::string plain =
        "You are out of space. Fill toolboxes with correct screws and continue playing!";
    const std::string longer = Catalog::Pseudolocalize(plain);
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx). Comparing size() would
    // count an accented letter as two or more and overstate the growth.
    const auto glyphs = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    // The plain text has 78 characters, so the result must have between 109 (78*14/10) and 121
    // (78*15/10 + 4).
    EXPECT_GE(glyphs(longer), glyphs(plain) * 14 / 10);
    EXPECT_LE(glyphs(longer), glyphs(plain) * 15 / 10 + 4);
    // Digits have no accented form, yet the brackets and padding are still added; an empty text
    // gets neither.
    EXPECT_EQ(Catalog::Pseudolocalize("250"), "[250 ~~]");
    EXPECT_EQ(Catalog::Pseudolocalize(""), "");
}

TEST(FormatText, FillsPlaceholdersInOrderAndKeepsEscapedBraces) {
    EXPECT_EQ(engine::FormatText("LEVEL {}", {"7"}), "LEVEL 7");
    EXPECT_EQ(engine::FormatText("{} of {}", {"1", "3"}), "1 of 3");
    EXPECT_EQ(engine::FormatText("{} and {}", {"1"}), "1 and ");  // a missing argument leaves nothing
    EXPECT_EQ(engine::FormatText("no place", {"1"}), "no place");
    // Doubled braces are literal and use up no argument, so x goes to the last placeholder.
    EXPECT_EQ(engine::FormatText("{{}} {}", {"x"}), "{} x");
    EXPECT_EQ(engine::FormatText("open { brace", {"x"}), "open { brace");
}

TEST(Languages, ALocaleNamePicksTheShippedLanguageOrNone) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"de_DE.UTF-8", "de"},
        {"de-AT", "de"},
        {"fr_CA", "fr"},
        {"es_MX.utf8", "es"},
        {"pt_BR", "pt_BR"},
        {"pt-PT", "pt_BR"},
        {"it", "it"},
        {"ru_RU.KOI8-R", "ru"},
        {"pl_PL", "pl"},
        {"tr_TR", "tr"},
        {"ja_JP.UTF-8", "ja"},
        {"ko-KR", "ko"},
        {"zh_CN.UTF-8", "zh_CN"},
        {"zh-Hans-HK", "zh_CN"},
        {"zh", "zh_CN"},
        {"zh_TW", ""},
        {"zh-Hant", ""},
        {"en_GB", "en"},
        {"nl_NL", ""},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"sr@latin", ""},
    };
    // No match shows as an empty string, which keeps it distinct from a real match on English.
    for (const auto& [locale, want] : cases) EXPECT_EQ(Languages::Match(locale).value_or(""), want) << locale;
    // Preferences are tried in order: Dutch and Traditional Chinese have no match, Korean does,
    // and the German after it is not reached.
    EXPECT_EQ(Languages::FirstMatch({"nl-NL", "zh-TW", "ko-KR", "de"}), "ko");
    EXPECT_EQ(Languages::FirstMatch({"nl-NL"}), "en");
    // The table above yields the same twelve distinct codes, so a newly shipped language should
    // get a row there too.
    EXPECT_EQ(Languages::All().size(), 12u);
}

TEST(Languages, TheEnvironmentIsReadInTheCLibrarysOrder) {
    struct Case {
        const char *all, *messages, *lang, *want;
    };
    // An empty variable counts as unset, so the next one is read. A set but unsupported one does
    // not: nl_NL in LC_MESSAGES gives English even though LANG names German.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, "ja_JP.UTF-8", "fr_FR.UTF-8", "ja"},
        {"de_DE.UTF-8", "ja_JP.UTF-8", "fr_FR", "de"},
        {"", "", "pl_PL", "pl"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, "nl_NL", "de_DE", "en"},
    };
    // Null removes the variable, so a value from the previous case cannot leak into this one.
    auto set = [](const char* name, const char* v) {
        if (v)
            setenv(name, v, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(Languages::FromEnvironment(), c.want) << (c.lang ? c.lang : "(no LANG)");
    }
    // The environment belongs to the whole process, and later tests would otherwise see the last
    // case's locale.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

}  // namespace
