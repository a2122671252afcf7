#pragma once
// The languages the game ships, and how a locale name from the system or the browser picks one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Language {
    const char* code;    // the catalogue's name: "de", "pt_BR", "zh_CN"
    const char* native;  // the language's name in itself, as the settings row shows it
};

class Languages {
public:
    static constexpr const char* kEnglish = "en";
    // Not a language: every text accented and longer, for checking layouts (see Catalog::Pseudo).
    static constexpr const char* kPseudo = "pseudo";

    // The shipped languages, English first, in the settings row's order.
    static const std::vector<Language>& All();
    static const Language* Find(std::string_view code);
    // The shipped language a locale name means ("de_AT.UTF-8", "pt-BR", "zh-Hans-CN", "ja"), or none.
    // A language with one catalogue takes every region; Chinese other than Simplified finds none.
    static std::optional<std::string> Match(std::string_view locale);
    // The first of a preference list (the browser's languages) that matches; English when none does.
    static std::string FirstMatch(const std::vector<std::string>& locales);
    // The system's language from LC_ALL, LC_MESSAGES and LANG, in the C library's order; English
    // when they are unset, "C"/"POSIX", or name a language the game does not ship.
    static std::string FromEnvironment();
    // A code the game can show: a shipped language or the pseudo-language.
    static bool IsKnown(std::string_view code);
};

}  // namespace engine
