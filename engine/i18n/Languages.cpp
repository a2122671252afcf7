/*
 * Maps locale names to the codes of the shipped languages. Match splits a name with Parts and
 * decides on the lower-cased language part, looking at the other parts only for Chinese.
 * FirstMatch and FromEnvironment feed it candidates and turn "no match" into English. Find and
 * IsKnown instead take exact codes, such as those Match returns.
 */
#include "engine/i18n/Languages.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The parts of a locale name: "pt-BR" and "pt_BR.UTF-8@euro" both give {"pt", "br"}.
std::vector<std::string> Parts(std::string_view locale) {
    const size_t cut = locale.find_first_of(".@");
    // Starting with one empty part means even an empty locale has a parts[0] for Match to read.
    std::vector<std::string> parts(1);
    for (char c : locale.substr(0, cut)) {
        if (c == '_' || c == '-')
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return parts;
}

}  // namespace

const std::vector<Language>& Languages::All() {
    static const std::vector<Language> kAll = {{"en", "English"},
                                               {"de", "Deutsch"},
                                               {"fr", "Français"},
                                               {"es", "Español"},
                                               {"pt_BR", "Português (Brasil)"},
                                               {"it", "Italiano"},
                                               {"ru", "Русский"},
                                               {"pl", "Polski"},
                                               {"tr", "Türkçe"},
                                               {"ja", "日本語"},
                                               {"ko", "한국어"},
                                               {"zh_CN", "简体中文"}};
    return kAll;
}

// The comparison is exact, so "DE" or "pt-BR" finds nothing. The pointer refers to the static
// table and stays valid after the call.
const Language* Languages::Find(std::string_view code) {
    for (const Language& l : All())
        if (code == l.code) return &l;
    return nullptr;
}

std::optional<std::string> Languages::Match(std::string_view locale) {
    const std::vector<std::string> parts = Parts(locale);
    const std::string& lang = parts[0];
    if (lang.empty() || lang == "c" || lang == "posix") return std::nullopt;
    if (lang == "pt") return std::string("pt_BR");  // one Portuguese catalogue serves every region
    if (lang == "zh") {
        // Simplified script: zh, zh_CN, zh_SG, zh-Hans(-*); Taiwan, Hong Kong and Hant find no catalogue.
        for (size_t i = 1; i < parts.size(); ++i) {
            // The first part recognised decides, so the script wins over a region after it:
            // "zh-Hans-HK" gives zh_CN, while "zh-Hant-CN" gives none.
            if (parts[i] == "hans" || parts[i] == "cn" || parts[i] == "sg") return std::string("zh_CN");
            if (parts[i] == "hant" || parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo")
                return std::nullopt;
        }
        return std::string("zh_CN");
    }
    // Only the language part is compared, so "de_AT" finds "de". Codes with a region, like
    // "pt_BR", can never equal it, which is why Portuguese and Chinese are handled above.
    for (const Language& l : All())
        if (lang == Lower(l.code)) return std::string(l.code);
    return std::nullopt;
}

std::string Languages::FirstMatch(const std::vector<std::string>& locales) {
    for (const std::string& l : locales)
        if (auto m = Match(l)) return *m;
    return kEnglish;
}

std::string Languages::FromEnvironment() {
    // The C library's order: LC_ALL over LC_MESSAGES over LANG; an empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        // The first variable that is set decides, even if it matches nothing: LC_ALL=C with
        // LANG=de_DE gives English.
        return Match(v).value_or(kEnglish);
    }
    return kEnglish;
}

bool Languages::IsKnown(std::string_view code) {
    // The pseudo-language is not in All, so Find alone would reject it.
    return code == kPseudo || Find(code) != nullptr;
}

}  // namespace engine
