/*
 * Checks a compiled gettext file in memory and turns it into a map from English text to translated
 * forms. Load passes the bytes to LoadBytes, which builds the map and the plural rule in locals
 * and stores them only once the whole file is accepted, so a failed load changes nothing. Get and
 * GetPlural read that state and fall back to the English they were given. Pseudo sets a flag that
 * both test first, bypassing the map.
 */
#include "engine/i18n/Catalog.h"

#include <cstdint>

#include "engine/io/FileBytes.h"

namespace engine {

namespace {

constexpr size_t kMaxCatalogBytes = 4u << 20;

// N NUL bytes give N + 1 pieces: "a\0b" gives two, and an empty string gives one empty piece, so
// the result is never an empty vector.
std::vector<std::string> SplitNul(std::string_view s) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t end = s.find('\0', from);
        out.emplace_back(s.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return out;
}

// Accented look-alikes of the ASCII letters, all drawn by the game's Latin font.
const char* Accented(char c) {
    static const char* const kLower[26] = {"á", "ƀ", "ç", "ď", "é", "ƒ", "ĝ", "ĥ", "í", "ĵ", "ķ", "ĺ", "ḿ",
                                           "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "ü", "ṽ", "ŵ", "ẋ", "ý", "ž"};
    static const char* const kUpper[26] = {"Å", "Ɓ", "Ç", "Đ", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ĺ", "Ṁ",
                                           "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẍ", "Ý", "Ž"};
    if (c >= 'a' && c <= 'z') return kLower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return kUpper[c - 'A'];
    return nullptr;
}

}  // namespace

Catalog Catalog::Pseudo() {
    Catalog c;
    c._pseudo = true;
    return c;
}

// Characters outside placeholders, spaces and punctuation included, are counted to size the tail.
// "Play" counts 4, so pad is (8 + 4) / 5 = 2 and the result is "[Þĺáý ~~]".
std::string Catalog::Pseudolocalize(std::string_view text) {
    std::string out;
    size_t letters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '{') {  // a placeholder stays as it is
            const size_t end = text.find('}', i);
            if (end != std::string_view::npos) {
                out.append(text.substr(i, end - i + 1));
                i = end;
                continue;
            }
        }
        if (const char* a = Accented(ch)) {
            out += a;
            ++letters;
        } else {
            out += ch;
            if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++letters;  // one per character
        }
    }
    // Empty text, or text made of placeholders alone, comes back without brackets or tail.
    if (letters == 0) return std::string(text);
    // 40% longer, as short words the layout may wrap between.
    const size_t pad = (letters * 2 + 4) / 5;
    std::string tail;
    for (size_t i = 0; i < pad; ++i) tail += (i % 4 == 3) ? ' ' : '~';
    while (!tail.empty() && tail.back() == ' ') tail.pop_back();
    return "[" + out + " " + tail + "]";
}

bool Catalog::Load(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (!FileBytes::Read(file, kMaxCatalogBytes, bytes, error)) return false;
    return LoadBytes(bytes, error);
}

bool Catalog::LoadBytes(const std::string& bytes, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 28) return error = "too short for a catalogue", false;
    bool swap = false;
    // Builds the value byte by byte, so the host's byte order and alignment do not matter. It
    // checks no bounds: at + 4 must not exceed size.
    auto word = [&](size_t at) -> uint32_t {
        const uint32_t le =
            p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (static_cast<uint32_t>(p[at + 3]) << 24);
        const uint32_t be =
            p[at + 3] | (p[at + 2] << 8) | (p[at + 1] << 16) | (static_cast<uint32_t>(p[at]) << 24);
        return swap ? be : le;
    };
    const uint32_t magic = word(0);
    // The magic number with its bytes reversed means the file has the other byte order; word reads
    // the later fields accordingly.
    if (magic == 0xde120495u)
        swap = true;
    else if (magic != 0x950412deu)
        return error = "not a compiled catalogue", false;
    if ((word(4) >> 16) > 1) return error = "unknown catalogue revision", false;
    // Held in 64 bits because 32 would wrap in the check below: a count of 536870912 times 8 is
    // 2^32, which would become 0.
    const uint64_t count = word(8), origins = word(12), translations = word(16);
    if (origins + count * 8 > size || translations + count * 8 > size)
        return error = "the string tables lie outside the file", false;
    // A table entry is two words, length then offset. The view handed out points into bytes, so it
    // must be copied before bytes goes away.
    auto piece = [&](uint64_t table, uint64_t i, std::string_view& out) {
        const uint64_t len = word(static_cast<size_t>(table + i * 8));
        const uint64_t off = word(static_cast<size_t>(table + i * 8 + 4));
        if (off + len > size) return false;
        out = std::string_view(bytes).substr(static_cast<size_t>(off), static_cast<size_t>(len));
        return true;
    };
    std::unordered_map<std::string, std::vector<std::string>> texts;
    PluralRule rule;
    for (uint64_t i = 0; i < count; ++i) {
        std::string_view id, str;
        if (!piece(origins, i, id) || !piece(translations, i, str))
            return error = "entry " + std::to_string(i) + " lies outside the file", false;
        if (id.empty()) {  // the header
            const std::string header(str);
            const size_t at = header.find("Plural-Forms:");
            if (at != std::string::npos) {
                std::string why;
                // Without a newline find gives npos, and npos - at is still long enough for substr
                // to take the rest.
                if (!rule.Parse(header.substr(at, header.find('\n', at) - at), why))
                    return error = "Plural-Forms: " + why, false;
            }
            continue;
        }
        if (id.find('\x04') != std::string_view::npos) continue;  // contexts are not used
        std::vector<std::string> forms = SplitNul(str);
        // This also ensures that each stored vector has a first form, which Get and GetPlural
        // index without checking.
        if (forms.empty() || forms[0].empty()) continue;  // untranslated: English shows
        // A plural id holds singular and plural with a NUL between them. Only the singular is the
        // key, so "coin\0coins" is found under "coin".
        texts[std::string(id.substr(0, id.find('\0')))] = std::move(forms);
    }
    _texts = std::move(texts);
    _plural = rule;
    _pseudo = false;
    return true;
}

std::string Catalog::Get(std::string_view msgid) const {
    if (_pseudo) return Pseudolocalize(msgid);
    const auto it = _texts.find(std::string(msgid));
    return it == _texts.end() ? std::string(msgid) : it->second[0];
}

std::string Catalog::GetPlural(std::string_view msgid, std::string_view plural, unsigned long n) const {
    if (_pseudo) return Pseudolocalize(n == 1 ? msgid : plural);
    const auto it = _texts.find(std::string(msgid));
    if (it == _texts.end()) return std::string(n == 1 ? msgid : plural);
    const size_t form = static_cast<size_t>(_plural.Form(n));
    // The rule may choose a form the entry does not hold: form 2 of a two-form entry gives the
    // last one.
    return form < it->second.size() ? it->second[form] : it->second.back();
}

}  // namespace engine
