// Reading files a person or a program may have damaged: bounded, never deep, never hanging, and
// quoted back readably.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileBytes.h"
#include "engine/json/JsonReader.h"
#include "engine/log/MessageText.h"

namespace fs = std::filesystem;
using engine::FileBytes;
using engine::JsonReader;
using engine::MessageText;

namespace {

// Feeds the JSON reader, the file reader and writer, and the message escaper with hostile input,
// and pins the exact error texts they give. Parse and Read take their limits from the caller, so
// the tests sit on both sides of a limit to fix where it falls. Tests that touch the disk work in
// a folder named after the process and the test, emptied here first in case an earlier run left
// something, and remove it themselves at the end.
fs::path TempDir(const std::string& name) {
    const fs::path d =
        fs::temp_directory_path() / ("pinfall-json-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(JsonReaderTest, NestingIsBoundedBeforeAnythingIsBuilt) {
    std::string error;
    // Two million bytes fit under the 4 MiB limit, so only the depth check can refuse this. The
    // 33rd bracket is the first one too deep, hence column 33.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    EXPECT_FALSE(JsonReader::Parse<nlohmann::json>(deep, {4u << 20, 32}, error));
    EXPECT_EQ(error, "line 1, column 33: nested deeper than 32 levels");
    // Brackets inside strings, escaped quotes included, are text.
    const std::string text = R"({"a": "[[[[\"[[[[", "b": [[1]]})";
    // The object and the two arrays under b make exactly three levels, so the limit is inclusive;
    // one more array below is refused.
    const auto ok = JsonReader::Parse<nlohmann::ordered_json>(text, {1024, 3}, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ((*ok)["b"][0][0], 1);
    EXPECT_FALSE(JsonReader::Parse<nlohmann::json>(R"({"b": [[[1]]]})", {1024, 3}, error));
    EXPECT_FALSE(JsonReader::Parse<nlohmann::json>(std::string(2000, ' ') + "1", {1000, 3}, error));
    EXPECT_EQ(error, "larger than 1000 bytes");
    // The u of tru is in column 10, so the error falls on the space in column 11, where the e
    // should be. Only the start of the message is compared, as the rest is the parser's wording.
    EXPECT_FALSE(JsonReader::Parse<nlohmann::json>("{\n  \"a\": tru }", {1024, 3}, error));
    EXPECT_EQ(error.rfind("line 2, column 11: JSON syntax error", 0), 0u) << error;
}

TEST(JsonReaderTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    const fs::path dir = TempDir("files");
    std::string text, error;
    EXPECT_FALSE(FileBytes::Read("/dev/zero", 1024, text, error));
    EXPECT_EQ(error, "not a regular file");
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A plain open of a pipe for reading blocks until a writer appears, which would hang the test.
    EXPECT_FALSE(FileBytes::Read(fifo, 1024, text, error)) << "no writer: must not wait for one";
    EXPECT_FALSE(FileBytes::Read(dir, 1024, text, error));
    EXPECT_EQ(error, "not a regular file (a folder)");
    EXPECT_FALSE(FileBytes::Read(dir / "none", 1024, text, error));
    EXPECT_EQ(error, "no such file");
    // The temporary stream closes at the end of the statement, so all 2048 bytes are on disk
    // before the read.
    std::ofstream(dir / "big") << std::string(2048, 'x');
    EXPECT_FALSE(FileBytes::Read(dir / "big", 1024, text, error));
    EXPECT_EQ(error, "larger than 1024 bytes");
    EXPECT_TRUE(FileBytes::Read(dir / "big", 2048, text, error)) << error;
    EXPECT_EQ(text.size(), 2048u);
    fs::remove_all(dir);
}

// A write that fails half-way (here: the file-size limit, as a full disk would) leaves the old file
// as it was and no temporary file behind.
TEST(JsonReaderTest, AFailedWholeWriteLeavesNothingHalfWritten) {
    const fs::path dir = TempDir("write");
    const fs::path file = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(FileBytes::WriteWhole(file, "old", error)) << error;
    // The size limit is set in a child because a lowered hard limit would stay with the whole test
    // process.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Going over the limit raises SIGXFSZ, which kills the process by default; ignored, the
        // write returns an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        const bool wrote = FileBytes::WriteWhole(file, std::string(100000, 'n'), why);
        ::_exit(!wrote && why.find("cannot be written") == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status is the child's only way to report, since a failed expectation there would
    // not reach the parent's results.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    // The one entry is shot.png itself, so no temporary file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(MessageTextTest, QuotedInputIsEscapedAndCut) {
    EXPECT_EQ(MessageText::Quote("a\tb\nc\x1b[31m\x7f"), "\"a\\tb\\nc\\x1B[31m\\x7F\"");
    // C3 A9 is a whole two-byte character. FF never occurs in UTF-8, and the last C3 lacks its
    // second byte.
    EXPECT_EQ(MessageText::Quote("caf\xC3\xA9 \xFF\xC3"), "\"caf\xC3\xA9 \\xFF\\xC3\"")
        << "UTF-8 kept, stray bytes escaped";
    EXPECT_EQ(MessageText::Quote(std::string(2000000, 'x'), 10), "\"xxxxxxxxxx... (1999990 more bytes)\"");
    EXPECT_EQ(MessageText::Clean("one\ntwo", true), "one\ntwo");
    // At four characters per escaped byte, 5000 control bytes would give 20000, so the bound must
    // hold for the escaped text and not just for the input.
    EXPECT_LT(MessageText::Clean(std::string(5000, '\x01')).size(), 4100u);
}

}  // namespace
