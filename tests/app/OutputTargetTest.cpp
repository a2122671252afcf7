// Every command that writes a file, against every kind of thing that may already stand at the output
// path: a regular file is replaced, a link's file is replaced with the link kept, anything else (a
// folder, a FIFO, a device) is refused before any work with one line, and nothing is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/CliRun.h"

namespace fs = std::filesystem;
using pinfall::test::Pinfall;
using pinfall::test::ReadFile;
using pinfall::test::RunResult;

namespace {

enum class Target { Regular, MissingFolder, Folder, LinkToFile, Fifo, Device };

struct TargetCase {
    Target kind;
    const char* name;
    int exitCode;
    const char* message;  // part of standard error; "" when it succeeds
};

const TargetCase kTargets[] = {
    {Target::Regular, "regular file", 0, ""},
    {Target::MissingFolder, "missing folder", 1, "no folder"},
    {Target::Folder, "folder", 1, "not a regular file (a folder)"},
    {Target::LinkToFile, "link to a file", 0, ""},
    {Target::Fifo, "FIFO", 1, "not a regular file (a FIFO)"},
    {Target::Device, "character device", 1, "not a regular file (a character device)"},
};

struct WritingCommand {
    const char* name;
    // The command line with OUT standing for the path under test; other outputs go to the work folder.
    std::string args;
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

class OutputTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("pinfall-targets-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Makes the thing under test and returns the path to give the command ("" when it cannot be made).
    fs::path Make(Target kind, const fs::path& dir) {
        fs::create_directories(dir);
        const fs::path out = dir / "out.bin";
        switch (kind) {
            case Target::Regular:
                WriteOld(out);
                break;
            case Target::MissingFolder:
                return dir / "missing" / "out.bin";
            case Target::Folder:
                fs::create_directory(out);
                break;
            case Target::LinkToFile:
                WriteOld(dir / "real.bin");
                fs::create_symlink("real.bin", out);
                break;
            case Target::Fifo:
                if (::mkfifo(out.c_str(), 0644) != 0) return {};
                break;
            case Target::Device:  // the same device as /dev/null, made in the test's own folder
                if (::mknod(out.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) return {};
                break;
        }
        return out;
    }
    static void WriteOld(const fs::path& p) {
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
    }

    fs::path _dir;
};

TEST_F(OutputTargetTest, EveryWritingCommandRefusesWhatIsNotARegularFile) {
    const WritingCommand commands[] = {
        {"screenshot", "screenshot --level 1 --out OUT"},
        {"screenshots --sheet", "screenshots --levels 1 --out WORK/shots --sheet OUT"},
        {"generate", "generate --level 3 --out OUT"},
        {"difficulty --csv", "difficulty --levels 1 --plays 1 --csv OUT --png WORK/plot.png"},
        {"difficulty --png", "difficulty --levels 1 --plays 1 --csv WORK/table.csv --png OUT"},
        {"difficulty --lines", "difficulty --levels 1 --plays 1 --shard 1/2 --lines OUT"},
    };
    int n = 0;
    for (const WritingCommand& c : commands) {
        for (const TargetCase& t : kTargets) {
            SCOPED_TRACE(std::string(c.name) + " onto a " + t.name);
            const fs::path dir = _dir / std::to_string(n++);
            const fs::path out = Make(t.kind, dir);
            if (out.empty()) {
                ADD_FAILURE() << "cannot make the " << t.name << " (mknod needs root)";
                continue;
            }
            const RunResult r = Pinfall(
                Replace(Replace(c.args, "OUT", "'" + out.string() + "'"), "WORK", "'" + dir.string() + "'"));
            EXPECT_EQ(r.code, t.exitCode) << r.out;
            if (t.exitCode != 0) {
                EXPECT_NE(r.out.find(t.message), std::string::npos) << r.out;
                EXPECT_NE(r.out.find(out.filename().string()), std::string::npos)
                    << "names the file: " << r.out;
            }
            struct stat st {};
            switch (t.kind) {
                case Target::Regular:
                    EXPECT_NE(ReadFile(out), "old") << "replaced";
                    break;
                case Target::MissingFolder:
                    EXPECT_FALSE(fs::exists(out.parent_path()));
                    break;
                case Target::Folder:
                    EXPECT_TRUE(fs::is_directory(out));
                    break;
                case Target::LinkToFile:
                    EXPECT_TRUE(fs::is_symlink(out)) << "the link stays";
                    EXPECT_NE(ReadFile(dir / "real.bin"), "old") << "its file gets the output";
                    break;
                case Target::Fifo:
                    EXPECT_TRUE(::lstat(out.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
                    break;
                case Target::Device:
                    EXPECT_TRUE(::lstat(out.c_str(), &st) == 0 && S_ISCHR(st.st_mode));
                    break;
            }
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos)
                    << "left behind: " << e.path();
        }
    }
}

}  // namespace
