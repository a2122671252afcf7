#pragma once
// What the level manager tells the screen over the board (the HUD provides it; it is created first).
#include "lib/zanth/singleton/Port.h"

namespace nGame::nController {

class ILevelScreen {
public:
    // The level's board is up: show its caption, tutorial line and start banner.
    virtual void ShowMainUI(int level) = 0;
    // No level file exists for the level to play; finished is how many levels there are before it.
    virtual void ShowNoMoreLevels(int level, int finished) = 0;
    // The level's file exists but cannot be read.
    virtual void ShowLevelUnreadable(int level) = 0;

    // The world's level screen, or null.
    static ILevelScreen* Of(engine::World& world) { return lib::zanth::Port<ILevelScreen>::Get(world); }

protected:
    ~ILevelScreen() = default;
};

}  // namespace nGame::nController
