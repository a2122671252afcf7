/*
 * Turns JSON text into a document, or into an error string that names the place of the fault.
 * ParseFile gets the bytes from FileBytes::Read and passes them to Parse, which checks size, then
 * nesting, and only then runs the parser. Both the nesting check and the syntax errors use Where
 * to turn a byte offset into a position.
 */
#include "engine/json/JsonReader.h"

#include <algorithm>

#include "engine/io/FileBytes.h"
#include "engine/log/MessageText.h"

namespace engine {

std::string JsonReader::Where(std::string_view text, size_t byte) {
    const size_t end = std::min(byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool JsonReader::CheckNesting(std::string_view text, int maxDepth, std::string& error) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // whatever follows is escaped, a quote included
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                error = Where(text, i) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets must not push depth below zero, which would grant later
            // openings extra levels. Whether bracket kinds match is left to the parser.
            --depth;
        }
    }
    return true;
}

template <class J>
std::optional<J> JsonReader::Parse(std::string_view text, const JsonLimits& limits, std::string& error) {
    // Callers may pass text that did not come through ParseFile, so the bound is tested here as
    // well.
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    if (!CheckNesting(text, limits.maxDepth, error)) return std::nullopt;
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::parse_error& e) {
        // The parser counts the byte just past the fault.
        const std::string what = e.what();
        // The parser's text starts with its own error id and position up to the first ": "; only
        // the part after that is kept, because Where already supplies the position.
        const size_t colon = what.find(": ");
        error = Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": JSON syntax error: " +
                MessageText::Escape(colon == std::string::npos ? what : what.substr(colon + 2), 160);
    } catch (const std::exception& e) {
        // Catches what is not a parse_error, such as the out_of_range thrown for the number 1e999.
        error = std::string("cannot be read: ") + e.what();
    }
    return std::nullopt;
}

// The template bodies live in this file, so another document type needs an instantiation here and
// an extern declaration in the header, or it will not link.
template std::optional<nlohmann::json> JsonReader::Parse<nlohmann::json>(std::string_view, const JsonLimits&,
                                                                         std::string&);
template std::optional<nlohmann::ordered_json> JsonReader::Parse<nlohmann::ordered_json>(std::string_view,
                                                                                         const JsonLimits&,
                                                                                         std::string&);

template <class J>
std::optional<J> JsonReader::ParseFile(const std::filesystem::path& file, const JsonLimits& limits,
                                       std::string& error) {
    std::string text;
    if (!FileBytes::Read(file, limits.maxBytes, text, error)) return std::nullopt;
    return Parse<J>(text, limits, error);
}

template std::optional<nlohmann::json> JsonReader::ParseFile<nlohmann::json>(const std::filesystem::path&,
                                                                             const JsonLimits&, std::string&);
template std::optional<nlohmann::ordered_json> JsonReader::ParseFile<nlohmann::ordered_json>(
    const std::filesystem::path&, const JsonLimits&, std::string&);

}  // namespace engine
