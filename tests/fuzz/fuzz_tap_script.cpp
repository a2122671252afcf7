// Any bytes as a tap script: taps in range and in time order, or one short readable message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/TapScript.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<pinfall::ScriptTap> taps;
    std::string error;
    if (!pinfall::TapScript::Parse(text, "fuzz.txt", taps, error)) {
        // The list is an output parameter, so a script that fails halfway must not leave its
        // earlier taps behind for a caller to play.
        FuzzCheck(taps.empty(), "a refused script gives no taps");
        FuzzCheck(error.size() < 1000 && Printable(error), "a refusal is one short readable line");
        return 0;
    }
    for (size_t i = 0; i < taps.size(); ++i) {
        FuzzCheck(std::isfinite(taps[i].seconds) && taps[i].seconds >= 0 && taps[i].seconds <= 86400,
                  "time in range");
        FuzzCheck(std::fabs(taps[i].x) <= 10000 && std::fabs(taps[i].y) <= 10000, "point in range");
        // Equal times pass, so two taps may share a moment. The i == 0 test must come first,
        // because i - 1 would wrap around on an unsigned index.
        FuzzCheck(i == 0 || taps[i - 1].seconds <= taps[i].seconds, "taps in time order");
    }
    return 0;
}
