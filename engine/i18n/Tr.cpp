/*
 * Holds the chosen language in a slot of the world and serves texts from it. Use sets the code and
 * catalogue together; Tr and PluralForm look texts up there, or return the English when the world
 * has no slot. FormatText fills placeholders afterwards, on the translated text.
 */
#include "engine/i18n/Tr.h"

#include "engine/core/World.h"
#include "engine/i18n/Languages.h"

namespace engine {

bool Translations::Use(World& world, const std::string& code, std::string& error) {
    Translations& t = world.Slot<Translations>();
    // Resetting to English first means each failing return below leaves code and catalogue in
    // agreement.
    t.code = Languages::kEnglish;
    t.catalog = Catalog();
    if (code == Languages::kPseudo) {
        t.code = code;
        t.catalog = Catalog::Pseudo();
        return true;
    }
    // Only shipped codes get past this point, so only they become part of the file path.
    if (!Languages::Find(code)) return error = "no language '" + code + "'", false;
    if (code == Languages::kEnglish) return true;
    Catalog loaded;
    const auto file = world.GetAssetsDir() / "i18n" / (code + ".mo");
    if (!loaded.Load(file, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    t.code = code;
    t.catalog = std::move(loaded);
    return true;
}

std::string Translations::Code(const World& world) {
    const Translations* t = world.FindSlot<Translations>();
    return t ? t->code : Languages::kEnglish;
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before "{}", so "{{{}}}" with the argument 5 gives "{5}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            // A placeholder without an argument disappears, and surplus arguments are ignored.
            if (next < args.size()) out += args[next];
            ++next;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Tr(const World& world, std::string_view msgid) {
    const Translations* t = world.FindSlot<Translations>();
    return t ? t->catalog.Get(msgid) : std::string(msgid);
}

std::string PluralForm(const World& world, std::string_view msgid, std::string_view plural, long long n) {
    const Translations* t = world.FindSlot<Translations>();
    // The plural rule takes an unsigned count, so -3 is looked up as 3.
    const unsigned long count = static_cast<unsigned long>(n < 0 ? -n : n);
    return t ? t->catalog.GetPlural(msgid, plural, count) : std::string(n == 1 ? msgid : plural);
}

}  // namespace engine
