// Any bytes as consent.json: an answer or none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/sdk/sim/ConsentAnswerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::sdk::ConsentAnswerFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
