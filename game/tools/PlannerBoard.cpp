/*
 * Plays taps on plain counters. CanTap puts the facts gathered by FactsOf to the tap rules; Tap
 * then places the screw and its partner, advances the blockers after each, and leaves Settle to
 * fill and change boxes. place, barLeft, waiting, rowUsed and the current box's free slots have to
 * change in step, since covering, room and the verdict are read from them.
 */
#include "game/tools/PlannerBoard.h"

#include <algorithm>

#include "game/rules/RoundRules.h"
#include "game/rules/TapRules.h"

namespace nGame::nTools {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xbf58476d1ce4e5b9ull;
}

int Total(const PlannerBoard::Slots& s) {
    int n = 0;
    for (uint8_t v : s) n += v;
    return n;
}

}  // namespace

// barLeft is counted from the layout's pins, so a screw already off the board must come with bar
// -1. The body reads _layout because layout has been moved from.
PlannerBoard::PlannerBoard(std::shared_ptr<const Layout> layout) : _layout(std::move(layout)) {
    const size_t n = _layout->screws.size();
    place.assign(n, Place::Board);
    barLeft.assign(static_cast<size_t>(_layout->bars), 0);
    blockers.assign(n, {});
    for (const Screw& s : _layout->screws)
        if (s.bar >= 0) ++barLeft[static_cast<size_t>(s.bar)];
}

bool PlannerBoard::Uncovered(int s) const {
    const Screw& sc = _layout->screws[static_cast<size_t>(s)];
    for (int b : sc.cover)
        if (barLeft[static_cast<size_t>(b)] > 0) return false;
    for (int o : sc.shadow)
        if (place[static_cast<size_t>(o)] == Place::Board) return false;
    return true;
}

bool PlannerBoard::Fits(int s) const {
    if (box >= boxes.size()) return false;
    const Screw& sc = _layout->screws[static_cast<size_t>(s)];
    const Box& b = boxes[box];
    return b.colour == sc.colour && b.free[static_cast<size_t>(sc.shape)] > 0;
}

nRules::ScrewFacts PlannerBoard::FactsOf(int s) const {
    const size_t i = static_cast<size_t>(s);
    const Screw& sc = _layout->screws[i];
    nRules::ScrewFacts f;
    f.colour = sc.colour;
    f.shape = static_cast<eScrewShape>(sc.shape);
    f.onBoard = place[i] == Place::Board;
    f.covered = f.onBoard && !Uncovered(s);
    f.blockers = blockers[i];
    if (sc.link >= 0 && place[static_cast<size_t>(sc.link)] == Place::Board)
        f.partnerCovered = !Uncovered(sc.link);
    return f;
}

int PlannerBoard::BombLeft(int s) const {
    const nRules::Blockers& b = blockers[static_cast<size_t>(s)];
    // A bomb reports at least 1 even when its counter is lower, which keeps 0 free to mean no
    // bomb.
    return b.isBomb ? std::max(1, b.bombCounter) : 0;
}

bool PlannerBoard::CanTap(int s) const {
    if (Over() || place[static_cast<size_t>(s)] != Place::Board || !nRules::TapRules::CanMove(FactsOf(s)))
        return false;
    // A tap that takes the last room in the row is still allowed; Tap judges the full row after
    // Settle.
    return Fits(s) || rowUsed < rowCap;
}

std::vector<int> PlannerBoard::Moves() const {
    std::vector<int> out;
    for (int s = 0; s < static_cast<int>(ScrewCount()); ++s)
        if (CanTap(s)) out.push_back(s);
    return out;
}

bool PlannerBoard::PlaceScrew(int s) {
    const size_t i = static_cast<size_t>(s);
    const Screw& sc = _layout->screws[i];
    if (Fits(s)) {
        --boxes[box].free[static_cast<size_t>(sc.shape)];
        place[i] = Place::Box;
    } else if (rowUsed < rowCap) {
        ++rowUsed;
        ++waiting[static_cast<size_t>(sc.colour)][static_cast<size_t>(sc.shape)];
        place[i] = Place::Row;
    } else {
        return false;
    }
    // A placed screw loses its shutter and bomb; its bar is still there while the blockers advance.
    blockers[i].isShutter = false;
    blockers[i].isBomb = false;
    return true;
}

void PlannerBoard::AdvanceBlockers(int keptBar) {
    // The bar that just lost its last screw has not moved yet: it still covers what it covered.
    if (keptBar >= 0) ++barLeft[static_cast<size_t>(keptBar)];
    for (size_t i = 0; i < ScrewCount(); ++i) {
        if (place[i] != Place::Board) continue;
        // FactsOf reads barLeft, hence the count raised above: a bar that went from 1 to 0 counts
        // as 1 until this pass ends. A screw's facts do not use another screw's blockers, so
        // updating them in place does not depend on the order.
        const auto advance = nRules::RoundRules::AdvancedByMove(FactsOf(static_cast<int>(i)));
        blockers[i] = nRules::RoundRules::Advanced(blockers[i], advance);
        if (advance.tickBomb && nRules::RoundRules::BombGoesOff(blockers[i].bombCounter)) lost = true;
    }
    if (keptBar >= 0) --barLeft[static_cast<size_t>(keptBar)];
}

void PlannerBoard::Settle() {
    while (box < boxes.size()) {
        Box& b = boxes[box];
        if (b.colour >= 0 && b.colour < static_cast<int>(waiting.size())) {
            Slots& w = waiting[static_cast<size_t>(b.colour)];
            for (size_t k = 0; k < w.size(); ++k) {
                // With 2 waiting and 3 slots free, n is 2: one slot stays free and the row shrinks
                // by 2. These screws keep Place::Row, since the checks here only ask whether a
                // screw is still on the board.
                const uint8_t n = std::min(w[k], b.free[k]);
                w[k] = static_cast<uint8_t>(w[k] - n);
                b.free[k] = static_cast<uint8_t>(b.free[k] - n);
                rowUsed -= n;
            }
        }
        if (Total(b.free) > 0) break;
        ++box;
    }
}

void PlannerBoard::Tap(int s) {
    const auto move = [this](int m) {
        if (!PlaceScrew(m)) return;
        const int bar = _layout->screws[static_cast<size_t>(m)].bar;
        int kept = -1;
        if (bar >= 0 && barLeft[static_cast<size_t>(bar)] > 0) {
            --barLeft[static_cast<size_t>(bar)];
            if (barLeft[static_cast<size_t>(bar)] == 0) kept = bar;
        }
        AdvanceBlockers(kept);
    };
    move(s);
    // The partner follows a moment later, whatever its ice or shutter, before any box has changed.
    const int link = _layout->screws[static_cast<size_t>(s)].link;
    // This is a second full move, so a linked pair advances the blockers twice. If the first screw
    // took the last slot, the partner is parked in the row until Settle offers it to the next box.
    if (link >= 0 && place[static_cast<size_t>(link)] == Place::Board) move(link);
    Settle();
    if (!Won() && rowUsed >= rowCap) lost = true;
}

int PlannerBoard::Frees(int s) const {
    const int bar = _layout->screws[static_cast<size_t>(s)].bar;
    // A bar leaves only with its last screw, so a count other than 1 frees nothing. A screw under
    // bars 2 and 4 counts when 2 leaves only if 4 is already gone; shadows are not looked at.
    if (bar < 0 || barLeft[static_cast<size_t>(bar)] != 1) return 0;
    int n = 0;
    for (size_t i = 0; i < ScrewCount(); ++i) {
        if (place[i] != Place::Board) continue;
        const auto& cover = _layout->screws[i].cover;
        if (std::find(cover.begin(), cover.end(), bar) == cover.end()) continue;
        bool others = false;
        for (int b : cover) others |= b != bar && barLeft[static_cast<size_t>(b)] > 0;
        n += !others;
    }
    return n;
}

int PlannerBoard::SlotsLeft() const {
    int n = 0;
    for (size_t b = box; b < boxes.size(); ++b) n += Total(boxes[b].free);
    return n;
}

uint64_t PlannerBoard::Hash() const {
    uint64_t h = Mix(box, static_cast<uint64_t>(rowUsed) + (lost ? 1000 : 0));
    for (size_t i = 0; i < ScrewCount(); ++i) {
        const nRules::Blockers& b = blockers[i];
        // Each field has its own bits, with the masks keeping the counts inside theirs. barLeft is
        // left out because it follows from place, and later boxes because they stay untouched
        // until their turn.
        h = Mix(h,
                static_cast<uint64_t>(place[i]) | static_cast<uint64_t>(b.isIce) << 8 |
                    static_cast<uint64_t>(b.iceCount & 0xff) << 9 | static_cast<uint64_t>(b.isShutter) << 17 |
                    static_cast<uint64_t>(b.isShutterOpening) << 18 | static_cast<uint64_t>(b.isBomb) << 19 |
                    static_cast<uint64_t>(b.bombCounter & 0xffff) << 20);
    }
    if (box < boxes.size())
        for (uint8_t v : boxes[box].free) h = Mix(h, v);
    return h;
}

}  // namespace nGame::nTools
