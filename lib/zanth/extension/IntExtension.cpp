#include "lib/zanth/extension/IntExtension.h"

#include <algorithm>
#include <limits>

namespace lib::zanth::Extension {

int IntExtension::AddSaturated(int a, long long b) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // b is first held at twice the int range, so the sum below cannot overflow.
    const long long sum = static_cast<long long>(a) + std::clamp(b, 2 * lo, 2 * hi);
    return static_cast<int>(std::clamp(sum, lo, hi));
}

std::string IntExtension::To000Number(int input) {
    if (input <= 9) return "00" + std::to_string(input);
    if (input <= 99) return "0" + std::to_string(input);
    return std::to_string(input);
}

}  // namespace lib::zanth::Extension
