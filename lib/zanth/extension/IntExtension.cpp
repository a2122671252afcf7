#include "lib/zanth/extension/IntExtension.h"

namespace lib::zanth::Extension {

std::string IntExtension::To000Number(int input) {
    if (input <= 9) return "00" + std::to_string(input);
    if (input <= 99) return "0" + std::to_string(input);
    return std::to_string(input);
}

}  // namespace lib::zanth::Extension
