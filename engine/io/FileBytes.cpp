/*
 * Reads a bounded regular file into memory, and replaces a file's content by filling a temporary
 * file and renaming it into place. WriteWhole first passes the requested path through
 * CheckWriteTarget and from then on uses only the resolved path, so the temporary file lies in the
 * same folder as the file that a link finally names. No state is kept between calls.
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

bool FileBytes::Read(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                     std::string& error) {
    // O_NONBLOCK: opening a pipe must not wait for a writer; the type is checked on the open file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error =
            errno == ENOENT ? "no such file" : std::string("cannot open it (") + std::strerror(errno) + ")";
        return false;
    }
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
            // A signal can interrupt the call before any byte arrives; that is not a failure, so
            // the read is repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::string("cannot read it (") + std::strerror(errno) + ")";
                ok = false;
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<size_t>(n));
            // The test follows the append, so text can briefly exceed the bound by up to one
            // buffer. With maxBytes 100, exactly 100 bytes pass and 101 fail.
            if (text.size() > maxBytes) {
                error = "larger than " + std::to_string(maxBytes) + " bytes";
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    // A read that fails midway must not hand its partial content to the caller.
    if (!ok) text.clear();
    return ok;
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

}  // namespace

// Follows links by hand because the rename needs the final path itself, then lets stat judge what
// is there. The answer holds only for the moment of the check.
bool FileBytes::CheckWriteTarget(const fs::path& file, fs::path& target, std::string& error) {
    std::error_code ec;
    // Renaming over a link would replace the link: write where it points instead.
    target = file;
    // The hop count ends a loop such as a -> b -> a; the stat below then reports it as an error
    // other than ENOENT.
    for (int hops = 0; fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path to = fs::read_symlink(target, ec);
        if (ec || hops == 40) break;
        // A relative link counts from the folder that holds the link: /a/cur pointing to v2/x
        // gives /a/v2/x.
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    // A missing file is accepted here, since the write may create it; the folder check below
    // decides.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        error = "cannot follow the link (" + ec.message() + ")";
        return false;
    }
    ec.clear();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return true;
        error = std::string("not a regular file (") + KindOf(st.st_mode) + "); nothing was written";
        return false;
    }
    if (errno != ENOENT) {
        error = std::string("cannot look at it (") + std::strerror(errno) + ")";
        return false;
    }
    // A bare name such as save.json has an empty parent path, which stat could not look up.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "no folder " + dir.string();
        return false;
    }
    return true;
}

bool FileBytes::WriteWhole(const fs::path& requested, std::string_view bytes, std::string& error) {
    fs::path file;
    if (!CheckWriteTarget(requested, file, error)) return false;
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
        // A write may take only part of the bytes, so each round continues at done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing without an error is treated as a full disk, otherwise the
            // loop could spin forever.
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The sync must come before the rename, or the name could point to content that has not
    // reached the disk.
    if (!err && ::fsync(fd) != 0) err = errno;
    // The descriptor is closed after a failure too, but the first error is the one reported.
    if (::close(fd) != 0 && !err) err = errno;
    std::error_code ec;
    if (!err) {
        fs::rename(temp, file, ec);
        if (!ec) return true;
        err = ec.value();
    }
    // This reuses ec, which is why the cause was already saved in err.
    fs::remove(temp, ec);
    error = std::string("cannot be written (") + std::strerror(err) + ")";
    return false;
}

}  // namespace engine
