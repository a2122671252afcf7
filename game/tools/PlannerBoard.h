#pragma once
// The planner's board: the play rules on plain numbers, with no physics, cheap to copy and to try taps
// on. Which bars cover each screw is read from the real board; a bar leaves once its last screw is gone
// and stays while one is left (whether it swings away is a guess the real game then settles). Boxes fill,
// change and take waiting screws from the row as the game's do; the round is lost when a move leaves the
// row full after every box change it brings, or when a bomb's count runs out. Which taps the blockers let
// through and what a move does to them are the rules layer's answers. Boosters are not modelled.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/rules/BoardFacts.h"

namespace nGame::nTools {

class PlannerBoard {
public:
    static constexpr int kShapes = 4;
    using Slots = std::array<uint8_t, kShapes>;  // empty box slots (or waiting screws) by shape

    // What never changes while a round is planned.
    struct Screw {
        int colour = 0;
        int shape = 0;
        int bar = -1;             // the bar it pins; -1: none
        int link = -1;            // its rope partner; -1: none
        std::vector<int> cover;   // the bars above it now
        std::vector<int> shadow;  // screws that take every tap near it while they are on the board
    };
    struct Box {
        int colour = 0;
        Slots free{};
    };
    enum class Place : uint8_t { Board, Row, Box };

    // The fixed part, shared by every copy.
    struct Layout {
        std::vector<Screw> screws;
        int bars = 0;
    };

    PlannerBoard() = default;
    explicit PlannerBoard(std::shared_ptr<const Layout> layout);

    // Dynamic state, set by whoever builds the board (the reader, tests).
    std::vector<Place> place;                // per screw
    std::vector<uint8_t> barLeft;            // screws still pinning each bar
    std::vector<nRules::Blockers> blockers;  // per screw: ice, shutter, bomb as the rules see them
    std::vector<Box> boxes;                  // the queue, current first
    size_t box = 0;                          // index of the current box
    int rowCap = 0, rowUsed = 0;
    std::array<Slots, 16> waiting{};  // screws in the row by colour and shape
    bool lost = false;

    const Layout& GetLayout() const { return *_layout; }
    size_t ScrewCount() const { return _layout->screws.size(); }

    bool Won() const { return !lost && box >= boxes.size(); }
    bool Over() const { return lost || Won(); }
    // No bar above it is left, and no screw takes the taps meant for it.
    bool Uncovered(int s) const;
    // A tap on this screw would be taken and would move it.
    bool CanTap(int s) const;
    // It would go into the current box.
    bool Fits(int s) const;
    // Every screw CanTap, in screw order.
    std::vector<int> Moves() const;
    // Plays a tap (which must be CanTap): the screw and its rope partner move, the blockers advance, full
    // boxes change, and the row's verdict is given.
    void Tap(int s);
    // Waiting screws that fit the current box go into it, and full boxes give way to the next, as the
    // game does when a box arrives.
    void Settle();
    // Moves left before the screw's bomb goes off; 0 without a bomb.
    int BombLeft(int s) const;
    // The screw's ice still refuses taps.
    bool Iced(int s) const { return blockers[static_cast<size_t>(s)].isIce; }
    // Screws a tap on this one would uncover through its bar leaving.
    int Frees(int s) const;
    // Slots still to fill over the whole queue.
    int SlotsLeft() const;
    // A digest of the dynamic state: equal boards hash equal.
    uint64_t Hash() const;

private:
    nRules::ScrewFacts FactsOf(int s) const;
    bool PlaceScrew(int s);
    void AdvanceBlockers(int keptBar);

    std::shared_ptr<const Layout> _layout;
};

}  // namespace nGame::nTools
