#pragma once
// Runs the built executable in tests, as a user would from a shell.
#include <filesystem>
#include <string>

namespace pinfall::test {

struct RunResult {
    int code = -1;
    std::string out;  // standard output and standard error together
};

// Runs the built executable with a shell command line; standard error goes to the same capture.
RunResult Pinfall(const std::string& args);
// A file of this test process's own temporary folder, written with `content`.
std::filesystem::path TempFile(const std::string& name, const std::string& content);
// The last non-empty line of a text.
std::string LastLine(const std::string& s);
// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);

}  // namespace pinfall::test
