#pragma once
// Where a run's debug log goes. The file: --log-file, else pinfall.log in the data folder (when the run
// may use that folder), rotated at 1 MB and kept to three files. The terminal: every line with
// --verbose, otherwise only errors meant for the player. The first line names the build.
#include <cstddef>

#include "app/Options.h"
#include "engine/log/Log.h"

namespace pinfall {

class RunLog {
public:
    static constexpr size_t kFileBytes = 1024 * 1024;
    static constexpr size_t kFiles = 3;
    static constexpr const char* kFileName = "pinfall.log";

    // False (with the message printed) when the file named by --log-file cannot be written.
    static bool Open(engine::Logger& log, const Options& options, bool headless);
};

}  // namespace pinfall
