// Any bytes as a level file: one clear message or a whole level, and a level read back from its own
// text is the same level.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/component/level/LevelFile.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nGame::nGameComponent::nLevel::LevelRecord level;
    std::string error;
    // Every sprite the size of a long bar, so the stacking limits are checked too.
    nGame::nGameComponent::nLevel::LevelCheck check;
    check.barSize = [](const std::string&) { return std::optional<engine::Vec2>(engine::Vec2{6.0f, 1.2f}); };
    if (!nGame::nGameComponent::nLevel::ParseLevelText(text, "fuzz.json", level, error, check)) {
        FuzzCheck(error.rfind("fuzz.json: ", 0) == 0, "a refusal names the file");
        FuzzCheck(error.size() < 2000 && Printable(error), "a refusal is one short readable line");
        return 0;
    }
    const std::string again = nGame::nGameComponent::nLevel::WriteLevelText(level);
    nGame::nGameComponent::nLevel::LevelRecord back;
    std::string why;
    FuzzCheck(nGame::nGameComponent::nLevel::ParseLevelText(again, "again.json", back, why, check),
              "a written level reads back");
    FuzzCheck(back == level || again.find("\xEF\xBF\xBD") != std::string::npos, "and is the same level");
    return 0;
}
