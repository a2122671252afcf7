#pragma once
// One language's texts: a compiled gettext catalogue (.mo) read into memory, looked up by the game's
// own English text. A text the catalogue lacks (or a catalogue that could not be read) shows in English.
// The pseudo-language needs no file: every text accented and 40% longer, placeholders kept, so layouts
// can be checked for longer languages and for texts that skip translation.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/i18n/PluralRule.h"

namespace engine {

class Catalog {
public:
    // English: every text as written.
    Catalog() = default;
    static Catalog Pseudo();
    // Reads a .mo file of at most a few megabytes; false with a reason (and the catalogue left English)
    // when it is missing, truncated, or its offsets point outside it.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool LoadBytes(const std::string& bytes, std::string& error);

    std::string Get(std::string_view msgid) const;
    // The form of msgid/plural for count n: the catalogue's own rule, or English's one/other.
    std::string GetPlural(std::string_view msgid, std::string_view plural, unsigned long n) const;
    bool Has(std::string_view msgid) const { return _texts.count(std::string(msgid)) > 0; }
    size_t Size() const { return _texts.size(); }
    bool IsPseudo() const { return _pseudo; }

    // The pseudo-language's form of a text.
    static std::string Pseudolocalize(std::string_view text);

private:
    std::unordered_map<std::string, std::vector<std::string>> _texts;  // forms, in the rule's order
    PluralRule _plural;
    bool _pseudo = false;
};

}  // namespace engine
