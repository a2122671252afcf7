#pragma once
// A unified diff of two texts, line by line (Myers' shortest edit script), as `diff -u` prints it.
#include <string>

namespace pinfall {

// Empty when the texts are equal. `name` labels both sides ("--- a/NAME", "+++ b/NAME").
std::string UnifiedDiff(const std::string& before, const std::string& after, const std::string& name,
                        int context = 3);

}  // namespace pinfall
