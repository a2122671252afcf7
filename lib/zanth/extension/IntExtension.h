#pragma once
// Integer formatting and counting helpers.
#include <string>

namespace lib::zanth::Extension {

class IntExtension {
public:
    // Pads to three characters with leading zeros: 7 -> "007", 42 -> "042", 1234 -> "1234".
    // Negative numbers get the two zeros too: -5 -> "00-5".
    static std::string To000Number(int input);
    // a + b held at the int range: a stored counter never wraps to the other sign.
    static int AddSaturated(int a, long long b);
};

}  // namespace lib::zanth::Extension
