/*
 * Looks at the places a command is going to write to before it does any work. CheckOutputTargets
 * gathers the output files and folders of the chosen command, each paired with its flag, then
 * tests the files and after them the folders. The first one that can't be used goes to Refuse,
 * which prints the line and supplies the exit code.
 */
#include "app/OutputTargets.h"

#include <iostream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/io/FileBytes.h"
#include "engine/log/MessageText.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// Covers the commands that CheckOutputTargets has a case for. A command added there needs its name
// here as well, or its error line lacks it.
const char* CommandName(Command c) {
    switch (c) {
        case Command::Screenshot:
            return "screenshot";
        case Command::Screenshots:
            return "screenshots";
        case Command::Generate:
            return "generate";
        case Command::Difficulty:
            return "difficulty";
        case Command::Solve:
            return "solve";
        default:
            return "";
    }
}

// Returns the exit code so that a caller can report and stop in one statement.
int Refuse(const Options& o, const std::string& flag, const std::string& file, const std::string& why) {
    std::cerr << "pinfall " << CommandName(o.command) << ": " << flag << " "
              << engine::MessageText::Quote(file, 200) << ": " << engine::MessageText::Clean(why, true)
              << "\n";
    return 1;
}

// A folder the command fills: missing (it is made) or a folder.
bool FolderTarget(const std::string& dir, std::string& why) {
    // With an error_code, fs::status reports trouble through its result instead of throwing, so a
    // missing folder passes as one still to be made.
    std::error_code ec;
    const auto st = fs::status(dir, ec);
    if (!fs::exists(st) || fs::is_directory(st)) return true;
    why = "not a folder; nothing was written";
    return false;
}

}  // namespace

// Relies on o.command and o.tools being filled in already, so it has to run after the command line
// is parsed.
int CheckOutputTargets(const Options& o) {
    std::vector<std::pair<std::string, std::string>> files;  // flag, file
    std::vector<std::pair<std::string, std::string>> folders;
    const ToolOptions& t = o.tools;
    switch (o.command) {
        case Command::Screenshot:
            files.push_back({"--out", o.out});
            if (o.layoutReport) files.push_back({"--layout-report", *o.layoutReport});
            break;
        case Command::Screenshots:
            folders.push_back({"--out", t.screenshots.out});
            if (t.screenshots.sheet) files.push_back({"--sheet", *t.screenshots.sheet});
            break;
        // The same --out names a single file when one level is asked for and a folder otherwise,
        // so the level decides which test it gets.
        case Command::Generate:
            (t.generate.level ? files : folders).push_back({"--out", t.generate.out});
            break;
        case Command::Difficulty: {
            // With a shard or parts set, the csv, png and table paths are left unchecked, as this
            // run does not write them; the lines file is checked either way.
            const DifficultyOptions& d = t.difficulty;
            // A shard or part writes its lines alone; the csv and plot wait for the merge.
            if (!d.shard && d.parts.empty()) {
                files.push_back({"--csv", d.csv});
                files.push_back({"--png", d.png});
                if (d.table) files.push_back({"--table", *d.table});
            }
            // "-" is not treated as a file name, so it gets no check.
            if (d.lines && *d.lines != "-") files.push_back({"--lines", *d.lines});
            break;
        }
        case Command::Solve:
            if (t.solve.scriptOut) files.push_back({"--script-out", *t.solve.scriptOut});
            break;
        default:
            return 0;
    }
    std::string why;
    // An empty name is passed over. The resolved target is not used here; only the verdict and the
    // reason matter.
    for (const auto& [flag, file] : files) {
        fs::path target;
        if (!file.empty() && !engine::FileBytes::CheckWriteTarget(file, target, why))
            return Refuse(o, flag, file, why);
    }
    for (const auto& [flag, dir] : folders)
        if (!dir.empty() && !FolderTarget(dir, why)) return Refuse(o, flag, dir, why);
    return 0;
}

}  // namespace pinfall
