// Any bytes as a stored value's text: a value of the type or nothing, and every value the game writes
// reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/zanth/persistent/PrefJson.h"
#include "tests/fuzz/FuzzCheck.h"

using lib::zanth::PersistentDataObject::PrefJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto i = PrefJson::Read<int>(text))
        FuzzCheck(PrefJson::Read<int>(PrefJson::Write<int>(*i)) == i, "int round trip");
    if (auto b = PrefJson::Read<bool>(text))
        FuzzCheck(PrefJson::Read<bool>(PrefJson::Write<bool>(*b)) == b, "bool round trip");
    if (auto s = PrefJson::Read<std::string>(text))
        FuzzCheck(PrefJson::Read<std::string>(PrefJson::Write<std::string>(*s)) == s, "string round trip");
    const std::string raw(text);
    const auto back = PrefJson::Read<std::string>(PrefJson::Write<std::string>(raw));
    FuzzCheck(back.has_value(), "any text is stored as a string that reads back");
    return 0;
}
