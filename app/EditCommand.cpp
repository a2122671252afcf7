/*
 * Runs one named level-tool command on a level file. The Commands table pairs each name with the
 * arguments it takes and a function on LevelEditorHelper; the help text, the argument check and
 * the dispatch all read it. RunEdit settles the command and its arguments before opening a
 * session, runs the command there, then compares the current record with the original to choose
 * between stopping, printing a diff and saving. The tool's messages are captured in a logger and
 * printed once the command returns.
 */
#include "app/EditCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <iostream>
#include <limits>
#include <random>

#include "app/LineDiff.h"
#include "app/StrictNumbers.h"
#include "engine/log/Log.h"
#include "game/component/level/LevelData.h"
#include "game/tools/LevelEditSession.h"
#include "game/tools/LevelEditorHelper.h"

namespace pinfall {

namespace fs = std::filesystem;
using nGame::nTools::LevelEditorHelper;

namespace {

// The form of a command's argument list. It sets the number of arguments ParseArgs demands and the
// words Synopsis prints, so a new value needs handling in both.
enum class Args { None, Count, ShapeCount, SortData };

struct Parsed {
    int count = 0;
    nGame::eScrewShape shape = nGame::eScrewShape::Phillips;
    std::string sortData;
};

struct EditCommandInfo {
    const char* name;
    Args args;
    const char* help;
    std::function<bool(LevelEditorHelper&, const Parsed&)> run;
    std::string LevelEditorHelper::*report = nullptr;  // the report a report command fills
};

// Built once on the first call and never changed, so the pointers FindCommand hands out stay
// valid.
const std::vector<EditCommandInfo>& Commands() {
    using H = LevelEditorHelper;
    static const std::vector<EditCommandInfo> kCommands = {
        {"AutoBoxData", Args::None, "boxes from the screws as coloured now: 3 of a colour, top layer first",
         [](H& h, const Parsed&) { return h.AutoBoxData(); }},
        {"RandomBoxData", Args::None,
         "random boxes of 3 Phillips slots for the screws, no colour twice in ten",
         [](H& h, const Parsed&) { return h.RandomBoxData(); }},
        {"AddScrewShape", Args::ShapeCount,
         "COUNT random box slots become SHAPE; the earlier ones turn Phillips",
         [](H& h, const Parsed& p) { return h.AddScrewShape(p.shape, p.count); }},
        {"BoxDataToScrewColor", Args::SortData,
         "screws take the boxes' colours, least covered first; SORTDATA e.g. 3,6",
         [](H& h, const Parsed& p) {
             // The helper takes this text from its own member, not as an argument, so it must be
             // set before the call.
             h.sortData = p.sortData;
             return h.BoxDataToScrewColor();
         }},
        {"RandomColorScrewVer1", Args::None,
         "random screw colours in runs of three, top layer first, all Phillips",
         [](H& h, const Parsed&) { return h.RandomColorScrewVer1(); }},
        {"AddRope", Args::Count, "COUNT random rope links within a layer replace all links",
         [](H& h, const Parsed& p) { return h.AddRope(p.count); }},
        {"AddIce", Args::Count, "COUNT random iced screws replace all ice (not on shutters, bombs)",
         [](H& h, const Parsed& p) { return h.AddIce(p.count); }},
        {"SetIce", Args::None, "ice one more random screw", [](H& h, const Parsed&) { return h.SetIce(); }},
        {"AddShutter", Args::Count, "COUNT random shutters replace all shutters (not on ice, bombs)",
         [](H& h, const Parsed& p) { return h.AddShutter(p.count); }},
        {"SetShutter", Args::None, "a shutter on one more random screw",
         [](H& h, const Parsed&) { return h.SetShutter(); }},
        {"AddBomb", Args::Count, "COUNT random bombs of 3 to 5 moves replace all bombs (not on ice)",
         [](H& h, const Parsed& p) { return h.AddBomb(p.count); }},
        {"SetBomb", Args::None, "a bomb of 3 to 5 moves on one more random screw",
         [](H& h, const Parsed&) { return h.SetBomb(); }},
        {"UpdateNewBlocker", Args::None, "rebuild the bodies of every ice, shutter and bomb screw",
         [](H& h, const Parsed&) {
             // No result is taken from this call, so the command counts as done whatever it did;
             // the two report commands below work the same way.
             h.UpdateNewBlocker();
             return true;
         }},
        {"UpdateScrewsRemaining", Args::None, "report screws minus box slots per colour and shape",
         [](H& h, const Parsed&) {
             h.UpdateScrewsRemaining();
             return true;
         },
         &H::ScrewsRemaining},
        {"UpdateScrewsBlockData", Args::None, "report the screw count at each covering depth (0: free)",
         [](H& h, const Parsed&) {
             h.UpdateScrewsBlockData();
             return true;
         },
         &H::ScrewsBlockData},
    };
    return kCommands;
}

// Each text starts with a space so it can follow the name directly; ParseArgs steps over that
// space with + 1.
const char* Synopsis(Args a) {
    switch (a) {
        case Args::Count:
            return " COUNT";
        case Args::ShapeCount:
            return " SHAPE COUNT";
        case Args::SortData:
            return " SORTDATA";
        case Args::None:
            break;
    }
    return "";
}

std::string CommandList() {
    std::string out = "Commands:\n";
    for (const auto& c : Commands()) {
        std::string head = std::string("  ") + c.name + Synopsis(c.args);
        // Pads the head so the help starts at column 32, or two spaces on when the head is longer
        // than 30 characters. BoxDataToScrewColor with its indent and SORTDATA has 30 and just
        // fits.
        head.resize(std::max<size_t>(head.size() + 2, 32), ' ');
        out += head + c.help + "\n";
    }
    return out;
}

// Ignores case, so addice finds AddIce. The cast to unsigned char is needed because tolower is
// undefined for most negative values.
const EditCommandInfo* FindCommand(const std::string& name) {
    auto lower = [](std::string s) {
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    for (const auto& c : Commands())
        if (lower(c.name) == lower(name)) return &c;
    return nullptr;
}

// The digit test rules out signs and spaces, and also 12x, which from_chars alone would read as
// 12. Six digits at most keep the value within 999999, so it fits an int; 007 gives 7.
bool ParseCount(const std::string& text, int& out) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

// The command's arguments; false with the message in error.
bool ParseArgs(const EditCommandInfo& c, const std::vector<std::string>& args, Parsed& p,
               std::string& error) {
    const size_t want = c.args == Args::None ? 0 : c.args == Args::ShapeCount ? 2 : 1;
    if (args.size() != want) {
        error = std::string(c.name) + " takes " + (want == 0 ? "no arguments" : Synopsis(c.args) + 1) +
                ", got " + std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s");
        return false;
    }
    if (c.args == Args::SortData) p.sortData = args[0];
    if (c.args == Args::ShapeCount) {
        const auto shape = nGame::ParseShape(args[0]);
        if (!shape) {
            error = std::string(c.name) + ": unknown shape '" + args[0] +
                    "' (shapes: Phillips, Star, Diamond, Triangle)";
            return false;
        }
        p.shape = *shape;
    }
    if (c.args == Args::Count || c.args == Args::ShapeCount) {
        // COUNT is the last argument in both forms, and the size check above ensures there is one.
        const std::string& n = args.back();
        if (!ParseCount(n, p.count)) {
            error = std::string(c.name) + ": COUNT must be a whole number from 0 to 999999, got '" + n + "'";
            return false;
        }
    }
    return true;
}

int Fail(const std::string& message) {
    std::cerr << "pinfall edit: " << message << "\n";
    return 2;
}

}  // namespace

// The callback and the bound options keep references into o, which must therefore outlive the
// parsing.
void AddEditCommand(CLI::App& app, Options& o) {
    auto* edit = app.add_subcommand("edit", "Run one command of the level tool on a level file and save it");
    edit->add_option("level-file", o.tools.edit.file, "The level file to change")->required();
    edit->add_option("command", o.tools.edit.command, "The command (see below)")->required();
    edit->add_option("args", o.tools.edit.args, "The command's arguments");
    StrictNumbers::AddWhole(edit, "--seed", o.tools.edit.seed, 0, std::numeric_limits<uint64_t>::max(),
                            "Seed of every random draw (default: a fresh one, printed)");
    edit->add_flag("--dry-run", o.tools.edit.dryRun, "Print the diff of the level file instead of saving it");
    edit->footer(CommandList());
    // Lets options follow the positionals, as in edit FILE AddIce 3 --dry-run.
    edit->positionals_at_end(false);
    edit->callback([&o] { o.command = Command::Edit; });
}

int RunEdit(const Options& options, const fs::path& assetsDir) {
    const EditOptions& e = options.tools.edit;
    const EditCommandInfo* command = FindCommand(e.command);
    if (!command) return Fail("unknown command '" + e.command + "'\n" + CommandList());
    Parsed parsed;
    std::string error;
    if (!ParseArgs(*command, e.args, parsed, error)) return Fail(error);

    // A fresh seed joins two 32-bit draws, the first in the high half and the second in the low
    // half. The cast must come before the shift, since shifting a 32-bit value by 32 is undefined.
    const uint64_t seed =
        e.seed ? *e.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Logger log;
    // Capture has to be on before the command runs, or there would be nothing to print below. log
    // is declared before session and so outlives it, as the session's setup points to it.
    log.EnableCapture(true);
    nGame::nTools::LevelEditSession::Setup setup{assetsDir, seed, &log};
    auto session = nGame::nTools::LevelEditSession::OpenFile(e.file, setup, error);
    if (!session) return Fail(error);

    LevelEditorHelper& helper = session->Helper();
    const bool ok = command->run(helper, parsed);
    // Printed before the result is tested, so the tool's own messages appear above the "not
    // changed" error.
    for (const auto& line : log.Captured())
        (line.level == engine::LogLevel::Log ? std::cout : std::cerr) << line.message << "\n";
    if (!ok) return Fail(e.file + " not changed");
    if (command->report) {
        const std::string& report = helper.*(command->report);
        std::cout << report;
        if (report.empty())
            std::cerr << command->name << ": the report is empty (every screw has a box slot)\n";
    }

    const nGame::nGameComponent::nLevel::LevelRecord current = session->Current();
    // Compares records, not text, so a command that ends where it began never reaches the save. A
    // report command stays silent here, as changing nothing is normal for it.
    if (current == session->Original()) {
        if (!command->report) std::cerr << e.file << ": no change\n";
        return 0;
    }
    // Shown only for a drawn seed and a changed level. It goes to stderr to stay out of the diff
    // on stdout.
    if (!e.seed) std::cerr << "seed " << seed << " (repeat with --seed " << seed << ")\n";
    if (e.dryRun) {
        std::cout << UnifiedDiff(session->OriginalText(),
                                 nGame::nGameComponent::nLevel::WriteLevelText(current),
                                 fs::path(e.file).filename().string());
        return 0;
    }
    if (!session->Save(e.file, error)) return Fail(error);
    std::cerr << "saved " << e.file << "\n";
    // The level is saved by now, so boxes that are absent or do not fit the screws bring only a
    // note and status 0. Colouring screws and making boxes are separate commands, and a level may
    // be between the two.
    if (current.boxes.empty())
        std::cerr << "note: the level has no boxes yet; AutoBoxData or RandomBoxData makes them\n";
    else if (const std::string mismatch = nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(current);
             !mismatch.empty())
        std::cerr << "note: the boxes do not match the screws yet:\n" << mismatch << "\n";
    return 0;
}

}  // namespace pinfall
