#pragma once
// Whole-file reads and writes that a damaged or hostile path cannot turn into a hang or a half-written
// file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FileBytes {
public:
    // The bytes of a regular file of at most maxBytes (a device, a pipe or a folder is refused, so a
    // read always ends). False with a reason to follow "<file>: " in error ("no such file",
    // "not a regular file", "larger than N bytes", ...).
    static bool Read(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                     std::string& error);
    // Writes the bytes to a new file beside `file` and renames it over `file` once every byte is on
    // disk: `file` is either the whole new content or as it was. False with a reason (without the
    // file name); nothing is left behind then.
    // A symbolic link is followed: the file it names gets the bytes and the link stays.
    static bool WriteWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    // Whether `file` may be written whole: missing (in a folder that exists) or a regular file, after
    // following symbolic links. `target` is then the path to write; otherwise false with a reason to
    // follow "<file>: " ("not a regular file (a character device)", "no folder /x/y", ...).
    static bool CheckWriteTarget(const std::filesystem::path& file, std::filesystem::path& target,
                                 std::string& error);
};

}  // namespace engine
