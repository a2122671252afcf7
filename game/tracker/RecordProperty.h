#pragma once
// How the tracker reads an event record: an ordered table of (property name, getter) per record type.
// A getter gives the property's text form, or nothing when the value is missing. Enum values read as
// their member names; a value without a name reads as its decimal number.
#include <optional>
#include <string>
#include <vector>

namespace Analytics {

template <class T>
struct RecordProperty {
    const char* name;
    std::optional<std::string> (*get)(const T&);
};

template <class T>
using PropertyTable = std::vector<RecordProperty<T>>;

// The member name of an enum value from its NameOf overload, or its number.
template <class E>
std::string EnumText(E value) {
    if (const char* n = NameOf(value)) return n;
    return std::to_string(static_cast<long long>(value));
}

}  // namespace Analytics
