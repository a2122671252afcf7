// Any bytes as one analytics.jsonl record: one line safe to print.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/EventLine.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line =
        pinfall::EventLine::Describe(std::string(reinterpret_cast<const char*>(data), size));
    FuzzCheck(Printable(line), "a described record holds no control bytes");
    return 0;
}
