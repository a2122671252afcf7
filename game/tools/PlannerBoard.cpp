#include "game/tools/PlannerBoard.h"

#include <algorithm>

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

PlannerBoard::PlannerBoard(std::shared_ptr<const Layout> layout) : _layout(std::move(layout)) {
    const size_t n = _layout->screws.size();
    place.assign(n, Place::Board);
    barLeft.assign(static_cast<size_t>(_layout->bars), 0);
    ice.assign(n, 0);
    shutter.assign(n, -1);
    bomb.assign(n, 0);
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

bool PlannerBoard::CanTap(int s) const {
    const size_t i = static_cast<size_t>(s);
    if (Over() || place[i] != Place::Board || !Uncovered(s) || ice[i] > 0 || shutter[i] == 0) return false;
    const int link = _layout->screws[i].link;
    if (link >= 0 && place[static_cast<size_t>(link)] == Place::Board && !Uncovered(link)) return false;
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
    shutter[i] = -1;
    bomb[i] = 0;
    return true;
}

void PlannerBoard::AdvanceBlockers(int keptBar) {
    // The bar that just lost its last screw has not moved yet: it still covers what it covered.
    if (keptBar >= 0) ++barLeft[static_cast<size_t>(keptBar)];
    for (size_t i = 0; i < ScrewCount(); ++i) {
        if (place[i] != Place::Board || !Uncovered(static_cast<int>(i))) continue;
        if (ice[i] > 0) --ice[i];
        if (shutter[i] >= 0) shutter[i] = static_cast<int8_t>(1 - shutter[i]);
        if (bomb[i] > 0 && --bomb[i] == 0) lost = true;
    }
    if (keptBar >= 0) --barLeft[static_cast<size_t>(keptBar)];
}

void PlannerBoard::Settle() {
    while (box < boxes.size()) {
        Box& b = boxes[box];
        if (b.colour >= 0 && b.colour < static_cast<int>(waiting.size())) {
            Slots& w = waiting[static_cast<size_t>(b.colour)];
            for (size_t k = 0; k < w.size(); ++k) {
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
    if (link >= 0 && place[static_cast<size_t>(link)] == Place::Board) move(link);
    Settle();
    if (!Won() && rowUsed >= rowCap) lost = true;
}

int PlannerBoard::Frees(int s) const {
    const int bar = _layout->screws[static_cast<size_t>(s)].bar;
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
    for (size_t i = 0; i < ScrewCount(); ++i)
        h = Mix(h, static_cast<uint64_t>(place[i]) | static_cast<uint64_t>(ice[i] & 0xff) << 8 |
                       static_cast<uint64_t>(shutter[i] & 0xff) << 16 |
                       static_cast<uint64_t>(bomb[i] & 0xffff) << 24);
    if (box < boxes.size())
        for (uint8_t v : boxes[box].free) h = Mix(h, v);
    return h;
}

}  // namespace nGame::nTools
