#pragma once
// Plain records of an authored level, exactly what a level file holds: the level's own fields,
// then its layers, their bars and the bars' screws. The game components are built from these;
// nothing here touches the engine's scene.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/GameTypes.h"

namespace nGame::nGameComponent::nLevel {

struct ScrewRecord {
    std::string id;  // unique within the level; rope links refer to it
    std::string name;
    bool active = true;
    engine::Vec2 position;  // local to its bar
    eColorType color = eColorType::Green;
    eScrewShape shape = eScrewShape::Phillips;
    bool isIce = false, isShutter = false, isShutterOpening = false, isBomb = false;
    int bombCounter = 0;
    std::string link;  // id of the rope partner, "" for none
    bool savedIceBody = false, savedShutterBody = false, savedBombBody = false;
    bool operator==(const ScrewRecord&) const = default;
};

struct BarRecord {
    std::string name;
    bool active = true;
    std::string sprite;  // e.g. "board/bar_5"
    engine::Vec2 position;
    float rotation = 0;  // degrees; position and rotation are local to its layer
    std::vector<ScrewRecord> screws;
    bool operator==(const BarRecord&) const = default;
};

struct LayerRecord {
    std::string name;
    bool active = true;
    int layerOrder = 0;
    eColorType barColor = eColorType::Green;
    std::vector<BarRecord> bars;
    bool operator==(const LayerRecord&) const = default;
};

// One box of the queue; one shape per slot, in slot order.
struct BoxRecord {
    eColorType color = eColorType::Green;
    std::vector<eScrewShape> shapes;
    bool operator==(const BoxRecord&) const = default;
};

struct LevelRecord {
    int format = 1;
    bool isLevelHard = false;
    int slotCount = 5;
    std::vector<BoxRecord> boxes;  // in queue order
    std::vector<LayerRecord> layers;
    bool operator==(const LevelRecord&) const = default;
};

using ScrewKind = std::pair<eColorType, eScrewShape>;

// Number of screws that take part in play: the screw, its bar and its layer are all active.
int CountScrews(const LevelRecord& level);
// What a contents page says of a level: its size and what it holds, playing screws only.
struct LevelFacts {
    int screws = 0, colours = 0, layers = 0;
    int flower = 0, ropes = 0, ice = 0, shutters = 0, bombs = 0;
};
LevelFacts FactsOf(const LevelRecord& level);

// Box slots asked for, per colour and shape.
std::map<ScrewKind, int> ScrewDemand(const LevelRecord& level);
// Screws on the board, per colour and shape; only screws whose layer, bar and self are active count,
// since only those take part in play.
std::map<ScrewKind, int> ScrewSupply(const LevelRecord& level);
// Empty when every box slot has a screw and every screw a box slot; otherwise one readable line
// per mismatched kind, e.g. "Red Star: boxes ask for 3, board has 2".
std::string CheckBoxesMatchScrews(const LevelRecord& level);

}  // namespace nGame::nGameComponent::nLevel
