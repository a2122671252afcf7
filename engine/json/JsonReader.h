#pragma once
// Reads JSON from files a person or another program may have damaged: a size bound, a nesting bound
// checked by a linear scan before the parser builds anything (so no input can exhaust the stack, in
// the parser or in any later walk of the document), and no exception escapes. Every JSON file the
// game reads goes through here.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 32;  // arrays and objects inside each other
};

class JsonReader {
public:
    // False, with "line L, column C: ..." in error, when arrays and objects nest deeper than maxDepth.
    // Brackets inside strings do not count. Does not check the rest of the syntax.
    static bool CheckNesting(std::string_view text, int maxDepth, std::string& error);

    // One JSON document (nlohmann::json or nlohmann::ordered_json). On failure: nothing, and error
    // holds "line L, column C: ..." or the bound that was passed.
    template <class J>
    static std::optional<J> Parse(std::string_view text, const JsonLimits& limits, std::string& error);

    // A document read from a file through FileBytes::Read; errors do not repeat the file's name.
    template <class J>
    static std::optional<J> ParseFile(const std::filesystem::path& file, const JsonLimits& limits,
                                      std::string& error);

    // "line L, column C" of a byte offset.
    static std::string Where(std::string_view text, size_t byte);
};

extern template std::optional<nlohmann::json> JsonReader::ParseFile<nlohmann::json>(
    const std::filesystem::path&, const JsonLimits&, std::string&);
extern template std::optional<nlohmann::ordered_json> JsonReader::ParseFile<nlohmann::ordered_json>(
    const std::filesystem::path&, const JsonLimits&, std::string&);
extern template std::optional<nlohmann::json> JsonReader::Parse<nlohmann::json>(std::string_view,
                                                                                const JsonLimits&,
                                                                                std::string&);
extern template std::optional<nlohmann::ordered_json> JsonReader::Parse<nlohmann::ordered_json>(
    std::string_view, const JsonLimits&, std::string&);

}  // namespace engine
