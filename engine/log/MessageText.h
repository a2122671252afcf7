#pragma once
// Input quoted in a message must stay readable and harmless on a terminal: control bytes and bytes
// that are not UTF-8 are written as \xNN (tab, newline and carriage return as \t \n \r), and a long
// input is cut with "..." and the number of bytes left out.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class MessageText {
public:
    static constexpr size_t kQuoteBytes = 80;
    static constexpr size_t kMessageBytes = 1000;

    // The input in double quotes, escaped and cut to about maxBytes of the input.
    static std::string Quote(std::string_view input, size_t maxBytes = kQuoteBytes);
    // The input escaped and cut, without quotes.
    static std::string Escape(std::string_view input, size_t maxBytes = kQuoteBytes);
    // A whole message made safe to print: escaped, cut to kMessageBytes; newlines are kept only
    // between lines of the message itself when keepNewlines is set.
    static std::string Clean(std::string_view message, bool keepNewlines = false);
};

}  // namespace engine
