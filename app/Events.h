#pragma once
#include "app/Options.h"

namespace pinfall {

// Prints the analytics events recorded in the data folder, one readable line each.
int RunEvents(const Options& options);

}  // namespace pinfall
