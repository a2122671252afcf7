#pragma once
// Runs the built game as a separate process and keeps what it printed on each stream.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace pinfall::test {

struct ProcessResult {
    int code = -1;
    std::string out;
    std::string err;

    std::vector<std::string> ErrLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::string LastOutLine() const {
        std::istringstream in(out);
        std::string last;
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) last = l;
        return last;
    }
};

// `args` are shell words after the program; `env` is put before it as arguments of env(1), e.g.
// "-u DISPLAY SDL_VIDEODRIVER=dummy". A run that hangs is stopped after a minute.
inline ProcessResult RunPinfall(const std::string& args, const std::string& env = "") {
    ProcessResult r;
    char errPath[] = "/tmp/pinfall-stderr-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd < 0) return r;
    close(fd);
    const std::string cmd =
        "timeout 60 env " + env + " '" + PINFALL_BINARY + "' " + args + " 2>'" + errPath + "'";
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(errPath, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(errPath);
    return r;
}

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/pinfall-test-XXXXXX";
        if (const char* made = mkdtemp(tmpl)) _path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace pinfall::test
