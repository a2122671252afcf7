#pragma once
// Colours from text as designers write them: "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" (hex digits in
// either case, alpha opaque when missing) or a colour name such as "red" or "lightblue" (any case).
#include <string_view>

#include "engine/core/Math.h"

namespace lib::zanth::Extension {

class ColorExtension {
public:
    // The colour, or transparent black (0, 0, 0, 0) when the text is neither form.
    static engine::Color GetColorFromHex(std::string_view colorCode);
};

}  // namespace lib::zanth::Extension
