#pragma once
// The JSON text of one stored value (int, bool or string), kept apart so the JSON library stays
// out of the headers every caller includes.
//
// Written forms: an int is its decimal digits with a leading minus when negative (250, -5); a bool
// is true or false; a string is the text in double quotes with \" \\ and control characters
// escaped ("" when empty). Reading accepts white space around the value and, for an int, a whole
// number written with a fraction (5.0); anything else of the wrong type, out of range or not JSON
// is refused.
#include <optional>
#include <string>
#include <string_view>

namespace lib::zanth::PersistentDataObject {

class PrefJson {
public:
    template <class T>
    static std::string Write(const T& value);
    // The value, or nothing when the text is not JSON of T.
    template <class T>
    static std::optional<T> Read(std::string_view text);
    // The type's name in messages: "Int32", "Boolean", "String".
    template <class T>
    static const char* TypeName();
};

// Only these types are stored.
template <>
std::string PrefJson::Write<int>(const int&);
template <>
std::string PrefJson::Write<bool>(const bool&);
template <>
std::string PrefJson::Write<std::string>(const std::string&);
template <>
std::optional<int> PrefJson::Read<int>(std::string_view);
template <>
std::optional<bool> PrefJson::Read<bool>(std::string_view);
template <>
std::optional<std::string> PrefJson::Read<std::string>(std::string_view);
template <>
const char* PrefJson::TypeName<int>();
template <>
const char* PrefJson::TypeName<bool>();
template <>
const char* PrefJson::TypeName<std::string>();

}  // namespace lib::zanth::PersistentDataObject
