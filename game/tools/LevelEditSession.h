#pragma once
// A level opened for editing: its file's records built into a level template in a headless world of
// its own, as the designer's tool sees it (bars refreshed and in place with their colliders, screws
// under their bars, saved blocker bodies present, nothing started), with LevelEditorHelper on the root.
// Current() reads the edits back into records; Save writes them through the level writer.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/component/level/LevelData.h"
#include "game/component/level/LevelFile.h"

namespace engine {
class Logger;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nTools {

class LevelEditorHelper;

class LevelEditSession {
public:
    struct Setup {
        std::filesystem::path assetsDir;
        uint64_t seed = 1;              // every draw and shuffle of the commands follows it
        engine::Logger* log = nullptr;  // where the commands' lines go; a private logger when null
    };

    // Opens `record` (already read) for editing.
    static std::unique_ptr<LevelEditSession> Open(const nGameComponent::nLevel::LevelRecord& record,
                                                  const Setup& setup);
    // Reads and opens a level file; a level still being made may have no boxes yet. Null with one
    // message in `error` when the file cannot be read.
    static std::unique_ptr<LevelEditSession> OpenFile(const std::filesystem::path& file, const Setup& setup,
                                                      std::string& error);
    ~LevelEditSession();

    LevelEditorHelper& Helper() { return *_helper.Get(); }
    engine::World& World() { return *_world; }
    const nGameComponent::nLevel::LevelRecord& Original() const { return _original; }
    // The file's text as read (empty for a session opened from records).
    const std::string& OriginalText() const { return _originalText; }
    // The level with every edit made so far.
    nGameComponent::nLevel::LevelRecord Current() const;
    // What the reader accepts for an edited level: known sprites, boxes optional.
    nGameComponent::nLevel::LevelCheck EditCheck();
    // Writes Current() to `file` (temporary file, then rename); false with the reason.
    bool Save(const std::filesystem::path& file, std::string& error);

private:
    LevelEditSession() = default;
    void MakeWorld(const Setup& setup);
    void Build(const nGameComponent::nLevel::LevelRecord& record, uint64_t seed);

    std::unique_ptr<engine::World> _world;
    nGameComponent::nLevel::LevelRecord _original;
    std::string _originalText;
    engine::Weak<LevelEditorHelper> _helper;
    // The screw components in record order, and each one's id.
    std::vector<engine::Weak<nGameComponent::nScrew::Screw>> _screws;
    std::map<const nGameComponent::nScrew::Screw*, std::string> _idOf;
};

}  // namespace nGame::nTools
