// Any bytes as a compiled catalogue (.mo): read, or refused with a reason; a read one answers look-ups
// and plural forms for any count.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/i18n/Catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Catalog catalog;
    std::string error;
    if (catalog.LoadBytes(std::string(reinterpret_cast<const char*>(data), size), error)) {
        catalog.Get("GIVE UP");
        for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 21ul, 4294967295ul})
            catalog.GetPlural("{} level", "{} levels", n);
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
