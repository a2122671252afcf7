#pragma once
// The player's language in a world, and the one call every player-facing text goes through:
//   Tr(world, "GIVE UP"), Tr(world, "LEVEL {}", n), TrN(world, "{} coin", "{} coins", n).
// The English text is the catalogue's key; "{}" placeholders are filled in order after translation, so
// a language may move them but keeps each one. Log lines, event names and stored values never come here.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/i18n/Catalog.h"

namespace engine {

class World;

struct Translations {
    std::string code = "en";  // the language shown: a shipped code or "pseudo"
    Catalog catalog;

    // Switches the world to a language: its catalogue from <assets>/i18n/<code>.mo, the pseudo-language
    // built in, English for an unknown code. A catalogue that cannot be read leaves English showing and
    // says why (false, error).
    static bool Use(World& world, const std::string& code, std::string& error);
    // The language the world shows ("en" when none was chosen).
    static std::string Code(const World& world);
};

// Fills each "{}" of pattern with the next argument; "{{" and "}}" are literal braces.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

namespace tr_detail {
inline std::string Arg(const std::string& s) {
    return s;
}
inline std::string Arg(const char* s) {
    return s;
}
inline std::string Arg(std::string_view s) {
    return std::string(s);
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
std::string Arg(T v) {
    return std::to_string(v);
}
}  // namespace tr_detail

std::string Tr(const World& world, std::string_view msgid);
// Marks a text for the catalogue where it is translated later (a table, a toast): returns it as is.
constexpr const char* N_(const char* msgid) {
    return msgid;
}

// The form of msgid/plural for n, its placeholders not filled.
std::string PluralForm(const World& world, std::string_view msgid, std::string_view plural, long long n);

template <class... A>
std::string Tr(const World& world, std::string_view msgid, const A&... args) {
    return FormatText(Tr(world, msgid), {tr_detail::Arg(args)...});
}
// The count fills the first "{}", the other arguments the rest.
template <class... A>
std::string TrN(const World& world, std::string_view msgid, std::string_view plural, long long n,
                const A&... args) {
    return FormatText(PluralForm(world, msgid, plural, n), {std::to_string(n), tr_detail::Arg(args)...});
}

}  // namespace engine
