#pragma once
// Where the levels past the shipped files come from. The game only asks; the app chooses the source
// (the level generator of game/tools, or none) and hands it in with the game's options.
#include <memory>
#include <string>

#include "game/component/level/LevelData.h"

namespace nGame {

class LevelSource {
public:
    virtual ~LevelSource() = default;
    // The level numbers this source makes; the others are the shipped files.
    virtual bool Covers(int level) const = 0;
    // Starts making the level, so that it is ready when it is asked for.
    virtual void Prepare(int level) = 0;
    // True when Get would not wait.
    virtual bool IsReady(int level) = 0;
    // The level, after waiting for it if it is being made; null with the reason when it could not be made.
    virtual std::shared_ptr<const nGameComponent::nLevel::LevelRecord> Get(int level, std::string& why) = 0;
};

}  // namespace nGame
