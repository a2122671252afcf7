// The catalogues under assets/i18n against their template: every language has every text of the
// template, translated in each plural form its rule names, with the same "{}" placeholders, and its
// compiled catalogue in the built assets reads back with every text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/i18n/Catalog.h"
#include "engine/i18n/Languages.h"
#include "engine/i18n/PluralRule.h"

namespace {

namespace fs = std::filesystem;

// One blank-line separated block of a .po file. The msgstr texts sit in forms in file order, so
// forms[0] is the only translation or the first plural form. The catalogue's header is the entry
// with an empty msgid, and its fields such as Plural-Forms are in its forms[0].
struct Entry {
    std::string msgid, plural;
    std::vector<std::string> forms;
    bool fuzzy = false, obsolete = false;
};

// Takes what stands between the first and the last quote, so the keyword in front is dropped:
// msgid "a\"b" gives a"b. Escapes other than \n, \r and \t yield the escaped character itself,
// which covers \" and \\.
std::string Unquote(const std::string& s) {
    std::string out;
    const size_t a = s.find('"'), b = s.rfind('"');
    for (size_t i = a + 1; i < b; ++i) {
        if (s[i] != '\\' || i + 1 >= b) {
            out += s[i];
            continue;
        }
        const char e = s[++i];
        out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
    }
    return out;
}

// A reader of the .po subset our files use (one entry per blank-line separated block).
std::vector<Entry> ReadPo(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Entry> out;
    Entry e;
    std::string* field = nullptr;
    bool any = false;
    // Ends the current block. The any flag keeps repeated blank lines from adding empty entries,
    // and field is cleared because it points into the entry that has just been reset.
    auto flush = [&] {
        if (any) out.push_back(e);
        e = Entry{};
        field = nullptr;
        any = false;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            flush();
            continue;
        }
        if (line.rfind("#~", 0) == 0) e.obsolete = any = true;
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) e.fuzzy = true;
        if (line[0] == '#') continue;
        any = true;
        if (line.rfind("msgid_plural ", 0) == 0) {
            e.plural = Unquote(line);
            field = &e.plural;
        } else if (line.rfind("msgid ", 0) == 0) {
            e.msgid = Unquote(line);
            field = &e.msgid;
        } else if (line.rfind("msgstr", 0) == 0) {
            // The prefix has no trailing space, so it matches both msgstr and msgstr[n]. The index
            // is not read; the order in the file decides which form is which. The pointer to
            // forms.back() stays valid because the next push_back sets it anew.
            e.forms.push_back(Unquote(line));
            field = &e.forms.back();
        } else if (line[0] == '"' && field) {
            *field += Unquote(line);
        }
    }
    // The last block need not be followed by a blank line.
    flush();
    return out;
}

// Searching on from at + 2 counts neighbours separately: "{}/{}" and "{}{}" both give 2.
int Placeholders(const std::string& s) {
    int n = 0;
    for (size_t at = s.find("{}"); at != std::string::npos; at = s.find("{}", at + 2)) ++n;
    return n;
}

// The source catalogues, reached from the fixtures folder; the compiled .mo files are looked up
// under PINFALL_ASSETS_DIR instead.
const fs::path kCatalogues = fs::path(PINFALL_FIXTURES_DIR) / ".." / ".." / "assets" / "i18n";

TEST(Catalogues, EveryLanguageHasEveryTextOfTheTemplateWithItsPlaceholders) {
    std::map<std::string, Entry> keys;
    for (const Entry& e : ReadPo(kCatalogues / "pinfall.pot"))
        if (!e.msgid.empty()) keys[e.msgid] = e;
    ASSERT_GT(keys.size(), 50u);
    for (const engine::Language& language : engine::Languages::All()) {
        const std::string code = language.code;
        if (code == engine::Languages::kEnglish) continue;  // the texts themselves
        const fs::path file = kCatalogues / (code + ".po");
        ASSERT_TRUE(fs::exists(file)) << file;
        const std::vector<Entry> entries = ReadPo(file);
        ASSERT_FALSE(entries.empty()) << file;
        engine::PluralRule rule;
        std::string error;
        // Relies on the header being the first entry of the file. The rule gets the text from
        // "Plural-Forms:" to the header's end.
        const std::string& header = entries.front().forms.at(0);
        ASSERT_TRUE(rule.Parse(header.substr(header.find("Plural-Forms:")), error)) << code << ": " << error;
        std::set<std::string> seen;
        for (const Entry& e : entries) {
            if (e.msgid.empty()) continue;
            const std::string where = code + ": '" + e.msgid + "'";
            EXPECT_FALSE(e.obsolete || e.fuzzy) << where;
            EXPECT_TRUE(keys.count(e.msgid)) << where << " is not in the template";
            seen.insert(e.msgid);
            // A text without a plural has one form in each language; one with a plural needs as
            // many as the language's own rule counts.
            const size_t wanted = e.plural.empty() ? 1 : static_cast<size_t>(rule.Forms());
            EXPECT_EQ(e.forms.size(), wanted) << where;
            for (size_t f = 0; f < e.forms.size(); ++f) {
                EXPECT_FALSE(e.forms[f].empty()) << where << " form " << f;
                // A singular form may name its one thing instead of counting it (English does).
                const int expected = Placeholders(e.plural.empty() ? e.msgid : e.plural);
                const int have = Placeholders(e.forms[f]);
                // Only the first of several forms may have fewer placeholders, and only where the
                // English singular differs from its plural. With "One hole" and "{} holes",
                // expected is 1: form 0 passes with 0 or 1, form 1 needs exactly 1. Where wanted
                // is 1, the single form serves all counts and must keep the number.
                if (e.plural.empty() || wanted == 1 || f > 0 || Placeholders(e.msgid) == expected)
                    EXPECT_EQ(have, expected) << where << " form " << f;
                else
                    EXPECT_LE(have, expected) << where << " form " << f;
            }
        }
        // The loop above finds texts the template lacks; this one finds template texts the
        // language lacks.
        for (const auto& [msgid, _] : keys)
            EXPECT_TRUE(seen.count(msgid)) << code << " lacks '" << msgid << "'";

        engine::Catalog built;
        ASSERT_TRUE(built.Load(fs::path(PINFALL_ASSETS_DIR) / "i18n" / (code + ".mo"), error))
            << code << ": " << error;
        for (const auto& [msgid, _] : keys)
            EXPECT_TRUE(built.Has(msgid)) << code << ".mo lacks '" << msgid << "'";
    }
}

TEST(Catalogues, TheListOfCataloguesIsTheGamesLanguages) {
    // LINGUAS names the catalogues msgfmt merges into the desktop entry; the game's list names the rest.
    std::ifstream in(kCatalogues / "LINGUAS");
    // As sets, the three lists compare by content alone, whatever their order. English is left out
    // of shipped because its texts are the msgids and it has no .po file.
    std::set<std::string> listed, shipped, files;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    for (const engine::Language& l : engine::Languages::All())
        if (std::string(l.code) != engine::Languages::kEnglish) shipped.insert(l.code);
    for (const auto& entry : fs::directory_iterator(kCatalogues))
        if (entry.path().extension() == ".po") files.insert(entry.path().stem().string());
    EXPECT_EQ(listed, shipped);
    EXPECT_EQ(files, shipped);
}

}  // namespace
