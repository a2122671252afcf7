#pragma once
// The events command: the analytics records of a data folder, one readable line each.
#include <string>

#include "app/Options.h"

namespace pinfall {

int RunEvents(const Options& options);
// One analytics.jsonl record as one readable line: time, what it is, then its parameters in order.
// Any bytes give a line: a damaged record reads "(unreadable line) ..." with its start escaped.
std::string DescribeEvent(const std::string& line);

}  // namespace pinfall
