#pragma once
// consent.json of the data folder: {"answer": "accepted"} or {"answer": "denied"}. A damaged file,
// or anything that is not a regular file, reads as no answer (the player is asked again).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

class ConsentAnswerFile {
public:
    // true for accepted, false for denied, nothing for any other text.
    static std::optional<bool> Parse(std::string_view text);
    static std::optional<bool> Read(const std::filesystem::path& file);
    // Replaces the file whole (folder made when missing); false with a reason.
    static bool Write(const std::filesystem::path& file, bool accepted, std::string& error);
};

}  // namespace engine::sdk
