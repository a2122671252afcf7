/*
 * Reads and writes whole files through POSIX descriptors, giving each failure back as false plus a
 * reason text. Read judges the descriptor it has opened and caps the bytes it takes. WriteWhole
 * fills a temporary file, syncs it and only then renames it over the target.
 */
#include "engine/io/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace engine {

namespace fs = std::filesystem;

bool FileBytes::Read(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& error) {
    // O_NONBLOCK: opening a pipe must not wait for a writer; the type is checked on the open file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno == ENOENT ? "no such file" : std::string("cannot open it (") + std::strerror(errno) + ")";
        return false;
    }
    // Asking the descriptor and not the path means the file checked is the very one read, even if
    // the path is replaced meanwhile.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "not a regular file (a folder)" : "not a regular file";
        ok = false;
    } else if (ok && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    text.clear();
    if (ok) {
        // The file may grow while it is read: never take more than the bound.
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::string("cannot read it (") + std::strerror(errno) + ")";
                ok = false;
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<size_t>(n));
            // Checked after the append, so text may briefly pass maxBytes by up to one buffer; a
            // file of exactly maxBytes is accepted.
            if (text.size() > maxBytes) {
                error = "larger than " + std::to_string(maxBytes) + " bytes";
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    if (!ok) text.clear();
    return ok;
}

bool FileBytes::WriteWhole(const fs::path& file, std::string_view bytes, std::string& error) {
    // A bare name such as "a.json" has no parent path. The temporary file must share the target's
    // folder because a rename cannot cross file systems.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::random_device rd;
    const fs::path temp = dir / ("." + file.filename().string() + ".tmp-" + std::to_string(rd()));
    // Exclusive: never follow or reuse somebody else's file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create a file in " + dir.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so it is reported as a full disk instead of
        // looping forever.
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Must come before the rename, or a crash could leave the target's name on incomplete data.
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    std::error_code ec;
    if (!err) {
        fs::rename(temp, file, ec);
        if (!ec) return true;
        err = ec.value();
    }
    fs::remove(temp, ec);
    error = std::string("cannot be written (") + std::strerror(err) + ")";
    return false;
}

}  // namespace engine
