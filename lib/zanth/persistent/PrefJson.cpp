/*
 * Turns one int, bool or string into JSON text and back, with one specialisation for each type and
 * direction. Each Read goes through Parse, then checks the kind of the JSON value before taking
 * it, so nothing is converted between types. Failures come back as an empty optional, and what to
 * do about them is left to the caller.
 */
#include "lib/zanth/persistent/PrefJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"

namespace lib::zanth::PersistentDataObject {

namespace {

using nlohmann::json;

// A stored value is one plain value; a deeply nested or huge text is simply not one.
std::optional<json> Parse(std::string_view text) {
    std::string error;
    return engine::JsonReader::Parse<json>(text, {1u << 20, 8}, error);
}

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

}  // namespace

template <>
std::string PrefJson::Write<int>(const int& value) {
    return json(value).dump();
}

template <>
std::string PrefJson::Write<bool>(const bool& value) {
    return json(value).dump();
}

template <>
std::string PrefJson::Write<std::string>(const std::string& value) {
    // JSON text must be UTF-8; stray bytes become U+FFFD rather than aborting the write.
    return json(value).dump(-1, ' ', false, json::error_handler_t::replace);
}

template <>
std::optional<int> PrefJson::Read<int>(std::string_view text) {
    const auto j = Parse(text);
    if (!j) return std::nullopt;
    // This test must come first: is_number_integer is also true for unsigned values, and reading
    // 18446744073709551615 as int64_t would give -1, which passes the range check below.
    if (j->is_number_unsigned()) {
        const auto v = j->get<uint64_t>();
        if (v > static_cast<uint64_t>(kIntMax)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j->is_number_integer()) {
        const auto v = j->get<int64_t>();
        if (v < kIntMin || v > kIntMax) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j->is_number_float()) {
        const double d = j->get<double>();
        // Casting a double outside the int range is undefined, so every check comes before the
        // cast. 5.0 gives 5, while 5.5 fails the trunc test and 1e10 the range test.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(kIntMin) ||
            d > static_cast<double>(kIntMax))
            return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;  // a bool, string, null, array or object is not an int
}

template <>
std::optional<bool> PrefJson::Read<bool>(std::string_view text) {
    const auto j = Parse(text);
    // Numbers are not taken as flags: 0 and 1 are refused.
    if (!j || !j->is_boolean()) return std::nullopt;
    return j->get<bool>();
}

template <>
std::optional<std::string> PrefJson::Read<std::string>(std::string_view text) {
    const auto j = Parse(text);
    if (!j || !j->is_string()) return std::nullopt;
    return j->get<std::string>();
}

template <>
const char* PrefJson::TypeName<int>() {
    return "Int32";
}
template <>
const char* PrefJson::TypeName<bool>() {
    return "Boolean";
}
template <>
const char* PrefJson::TypeName<std::string>() {
    return "String";
}

}  // namespace lib::zanth::PersistentDataObject
