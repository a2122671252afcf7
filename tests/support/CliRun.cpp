/*
 * Runs the built executable through a shell, collecting its output and exit code, and supplies the
 * file and text helpers used around such runs.
 */
#include "tests/support/CliRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace pinfall::test {

namespace fs = std::filesystem;

// The arguments reach the shell unquoted, so callers quote paths with spaces themselves. The code
// stays -1 if the pipe cannot be opened or the shell does not exit normally.
RunResult Pinfall(const std::string& args) {
    RunResult r;
    const std::string cmd = std::string("'") + PINFALL_BINARY + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

fs::path TempFile(const std::string& name, const std::string& content) {
    const fs::path dir = fs::temp_directory_path() / ("pinfall-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p;
}

// For "a\nb\n\n" the end is index 2 and the preceding newline index 1, which leaves "b".
std::string LastLine(const std::string& s) {
    auto end = s.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    auto start = s.rfind('\n', end);
    return s.substr(start == std::string::npos ? 0 : start + 1,
                    end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace pinfall::test
