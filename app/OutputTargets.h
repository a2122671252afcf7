#pragma once
// Every file a command will write is checked before it starts: a device, a FIFO or a folder in place of
// an output file is refused with one line, so no work is done for nothing and nothing is replaced.
#include "app/Options.h"

namespace pinfall {

// 0 when every output target of the command may be written; otherwise 1 after one line on standard
// error naming the flag, the file and why.
int CheckOutputTargets(const Options& options);

}  // namespace pinfall
