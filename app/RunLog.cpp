/*
 * Sets up a run's logging, console first and file second, and writes the build line last so that
 * it reaches whatever was opened.
 */
#include "app/RunLog.h"

#include <filesystem>
#include <iostream>

#include "app/BuildInfo.h"
#include "app/Paths.h"

namespace pinfall {

bool RunLog::Open(engine::Logger& log, const Options& o, bool headless) {
    log.EnableConsole(o.verbose);
    if (o.logFile) {
        if (!log.OpenFile(*o.logFile)) {
            std::cerr << "pinfall: cannot write the log file " << *o.logFile << "\n";
            return false;
        }
    } else if (const DataDirChoice data = ResolveDataDir(o.dataDir); !headless || data.explicitlyChosen) {
        std::error_code ec;
        std::filesystem::create_directories(data.path, ec);
        const auto file = data.path / kFileName;
        // Failing to open this default file is reported but the run goes on, unlike a file named
        // by the user, which ends it.
        if (!log.OpenRotatingFile(file.string(), kFileBytes, kFiles))
            log.UserError("cannot write the log file " + file.string());
    }
    log.Log(BuildInfo::Line());
    return true;
}

}  // namespace pinfall
