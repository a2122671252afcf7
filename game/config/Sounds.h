#pragma once
// The game's sound effects and its music by the names of their files in assets/sounds (rendered from
// assets/sounds/recipes.json), and the feel that goes with them: how hard the phone buzzes.
#include <array>

namespace engine {
class World;
}

namespace nGame::nConfig {

struct Sounds {
    static constexpr const char* UNSCREW = "unscrew";
    static constexpr const char* SLOT_BOX = "slot_box";    // a screw lands in a box slot
    static constexpr const char* SLOT_HOLD = "slot_hold";  // a screw lands in the holding row
    static constexpr const char* BOX_CLOSE = "box_close";
    static constexpr const char* BOX_SLIDE = "box_slide";
    static constexpr const char* BLOCKED = "blocked";  // a covered screw was tapped
    static constexpr const char* WIN = "win";
    static constexpr const char* LOSE = "lose";
    static constexpr const char* COIN = "coin";
    static constexpr const char* BOOSTER = "booster";
    static constexpr const char* ICE_CRACK = "ice_crack";
    static constexpr const char* BOMB_TICK = "bomb_tick";
    static constexpr const char* BOMB_BLAST = "bomb_blast";
    static constexpr const char* ROPE_SNAP = "rope_snap";
    static constexpr const char* MUSIC = "music_calm";

    // A falling bar sounds higher the smaller it is; area in square world units.
    static const char* BarFall(float area);

    // Every name above and each bar-fall pitch.
    static const std::array<const char*, 18>& All();
};

// A short buzz where the device has one (the player's switch decides in the engine).
struct Feel {
    float strength;
    int milliseconds;
    static constexpr Feel Light() { return {0.25f, 25}; }
    static constexpr Feel Medium() { return {0.5f, 60}; }
    static constexpr Feel Strong() { return {1.0f, 220}; }
};

// The sound and, when given, the buzz of one moment of play.
void PlayFeedback(engine::World& world, const char* sound, const Feel* feel = nullptr);

}  // namespace nGame::nConfig
