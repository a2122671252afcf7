/*
 * Runs real loggers and checks what reaches standard error and the disk. The console test sends
 * one series of messages through a quiet and a verbose logger and compares the exact output, while
 * the capture list shows what the quiet one still recorded. The file test writes far more than the
 * files may hold and then looks at what is left in the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {

// What the console printed while `write` ran.
template <class F>
std::string Stderr(F write) {
    // Capturing has to start before the call, and fetching the text also ends it, so each use
    // stands alone.
    testing::internal::CaptureStderr();
    write();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(LogConsole, QuietShowsOnlyUserErrorsOnceAndVerboseShowsEverything) {
    const auto run = [](engine::Logger& log) {
        log.Log("Check Live");
        log.Error("MAX SDK Initialized");
        log.UserError("the store cannot be written");
        // The repeat is deliberate: the quiet console prints it once, the verbose one twice.
        log.UserError("the store cannot be written");
        log.Warning("no sprite");
    };
    engine::Logger quiet;
    quiet.EnableConsole(false);
    quiet.EnableCapture(true);
    EXPECT_EQ(Stderr([&] { run(quiet); }), "pinfall: the store cannot be written\n");
    EXPECT_EQ(quiet.CountCaptured("the store cannot be written"), 2) << "the debug log keeps every line";

    engine::Logger verbose;
    verbose.EnableConsole(true);
    EXPECT_EQ(Stderr([&] { run(verbose); }),
              "Check Live\nerror: MAX SDK Initialized\nerror: the store cannot be written\n"
              "error: the store cannot be written\nwarning: no sprite\n");
}

TEST(LogFile, RotatesKeepingThreeFiles) {
    const fs::path dir = fs::temp_directory_path() / ("pinfall-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "pinfall.log";
    {
        engine::Logger log;
        ASSERT_TRUE(log.OpenRotatingFile(file.string(), 1000, 3));
        // Each message has at least 46 characters, so 200 of them exceed 9200 bytes. Three files
        // of 1000 bytes cannot hold that, and the oldest lines have to go.
        for (int i = 0; i < 200; ++i) log.Log("line " + std::to_string(i) + std::string(40, '.'));
    }
    // The logger's block has ended here, so nothing is still writing while the files are measured.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++files;
        EXPECT_LE(fs::file_size(e.path()), 1000u) << e.path();
    }
    EXPECT_EQ(files, 3);
    EXPECT_TRUE(fs::exists(dir / "pinfall.2.log"));
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last.rfind("0.000\t0\tline 199", 0), 0u) << "the newest line is in the file itself: " << last;
    fs::remove_all(dir);
}
