// The source checks CI runs: the layer check on a small tree of its own, the format check on a file laid
// out and one not.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Two steps up from the fixtures directory: /r/tests/fixtures gives /r. A trailing slash in the
// macro would use up one of the two steps.
const fs::path kSource = fs::path(PINFALL_FIXTURES_DIR).parent_path().parent_path();

// Gives each test a private tree holding copies of the two scripts, so a check run from `root`
// judges the files the test wrote and not the real sources.
class CheckScripts : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pinfall-checks-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run can leave its directory behind, and copy_file throws when the target
        // already exists.
        fs::remove_all(root);
        fs::create_directories(root / "scripts");
        for (const char* s : {"check-layers.sh", "check-format.sh"})
            fs::copy_file(kSource / "scripts" / s, root / "scripts" / s);
        fs::copy_file(kSource / ".clang-format", root / ".clang-format");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // script starts.
        std::ofstream(root / file) << text;
    }
    // The script's exit status; what it printed is kept in `out`.
    int Run(const std::string& command) {
        const fs::path printed = root / "printed.txt";
        const int status = std::system(
            ("cd '" + root.string() + "' && " + command + " >'" + printed.string() + "' 2>&1").c_str());
        std::ifstream in(printed);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not the exit code. -1 stands for a shell that did not
        // exit normally and cannot be mistaken for a script's 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
    std::string out;
};

TEST_F(CheckScripts, TheLayerCheckKeepsTheRulesAlmostAtTheBottomAndTheToolsAboveTheSetup) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"game/rules/TapRules.cpp", "game/config/GameTypes.h", true},
        {"game/rules/TapRules.cpp", "game/rules/BoardFacts.h", true},
        {"game/rules/TapRules.cpp", "game/component/screw/Screw.h", false},
        {"game/rules/TapRules.cpp", "game/utility/Utility.h", false},
        {"game/rules/TapRules.cpp", "engine/core/World.h", false},
        {"game/rules/TapRules.cpp", "lib/zanth/singleton/Port.h", false},
        {"game/component/screw/Screw.cpp", "game/rules/TapRules.h", true},
        {"game/config/GameConst.h", "game/rules/TapRules.h", false},
        {"game/GameSetup.cpp", "game/tools/GeneratedLevels.h", false},
        {"game/templates/LevelTemplate.cpp", "game/tools/BarShapes.h", false},
        {"game/tools/GeneratedLevels.cpp", "game/GameSetup.h", true},
        {"app/GameBoot.cpp", "game/tools/GeneratedLevels.h", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.include);
        // Without emptying the tree, the forbidden include of one case would fail the allowed
        // cases after it.
        for (const char* top : {"engine", "lib", "game", "app"}) {
            fs::remove_all(root / top);
            fs::create_directories(root / top);
        }
        Write(c.file, std::string("#include \"") + c.include + "\"\n");
        Write(c.include, "#pragma once\n");
        // Exactly 1 is asked for, so a script that cannot be started (126 or 127) does not pass as
        // a rejection.
        EXPECT_EQ(Run("scripts/check-layers.sh"), c.allowed ? 0 : 1) << out;
    }
}

TEST_F(CheckScripts, TheFormatCheckNamesTheFilesThatDiffer) {
    Write("game/Good.cpp", "int Add(int a, int b) {\n    return a + b;\n}\n");
    Write("game/Bad.cpp", "int  Add( int a,int b ){return a+b;}\n");
    Write("game/Notes.md", "not  C++\n");
    // Notes.md is badly spaced and Gone.cpp was never written, yet the result is 0: other file
    // types and absent files are passed over.
    EXPECT_EQ(Run("scripts/check-format.sh game/Good.cpp game/Notes.md game/Gone.cpp"), 0);
    EXPECT_EQ(Run("scripts/check-format.sh game/Good.cpp game/Bad.cpp"), 1);
    EXPECT_EQ(Run("scripts/check-format.sh"), 1) << "every file when none is named";
    // `out` holds the last run only, so these two checks read the report of the run without
    // arguments.
    EXPECT_NE(out.find("game/Bad.cpp"), std::string::npos);
    EXPECT_EQ(out.find("game/Good.cpp"), std::string::npos);
}

}  // namespace
