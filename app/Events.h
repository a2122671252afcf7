#pragma once
// The events command: the analytics records of a data folder, one readable line each.
#include "app/Options.h"

namespace pinfall {

int RunEvents(const Options& options);

}  // namespace pinfall
