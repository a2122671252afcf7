/*
 * Stores the consent answer as a small JSON object and reads it back. Read hands the file's text
 * to Parse, so a failed read and an unusable text both end as no answer.
 */
#include "engine/sdk/sim/ConsentAnswerFile.h"

#include <nlohmann/json.hpp>

#include "engine/io/FileBytes.h"
#include "engine/json/JsonReader.h"

namespace engine::sdk {

namespace {
constexpr JsonLimits kLimits{64u << 10, 8};
}

std::optional<bool> ConsentAnswerFile::Parse(std::string_view text) {
    std::string error;
    const auto j = JsonReader::Parse<nlohmann::json>(text, kLimits, error);
    if (!j || !j->is_object() || !j->contains("answer") || !(*j)["answer"].is_string()) return std::nullopt;
    const auto& a = (*j)["answer"].get_ref<const std::string&>();
    // The match is exact and case-sensitive: "Accepted" counts as no answer.
    if (a == "accepted") return true;
    if (a == "denied") return false;
    return std::nullopt;
}

std::optional<bool> ConsentAnswerFile::Read(const std::filesystem::path& file) {
    std::string text, error;
    if (!FileBytes::Read(file, kLimits.maxBytes, text, error)) return std::nullopt;
    return Parse(text);
}

bool ConsentAnswerFile::Write(const std::filesystem::path& file, bool accepted, std::string& error) {
    std::error_code ec;
    // With ec given, a folder that cannot be made does not throw; the result rests on the write
    // below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string text = nlohmann::json{{"answer", accepted ? "accepted" : "denied"}}.dump() + "\n";
    return FileBytes::WriteWhole(file, text, error);
}

}  // namespace engine::sdk
