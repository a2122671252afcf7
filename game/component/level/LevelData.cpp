/*
 * Counts what a level record holds, working on plain data alone. Playing screws are visited
 * through one shared walk, so the screw count, the facts and the supply agree on which screws take
 * part. CheckBoxesMatchScrews sets the boxes' demand against that supply, kind by kind, and
 * returns the differences as text.
 */
#include "game/component/level/LevelData.h"

#include <set>

namespace nGame::nGameComponent::nLevel {
namespace {

template <class F>
void ForEachPlayingScrew(const LevelRecord& level, F&& f) {
    // An inactive layer or bar drops everything below it, even screws marked active themselves.
    for (const LayerRecord& layer : level.layers) {
        if (!layer.active) continue;
        for (const BarRecord& bar : layer.bars) {
            if (!bar.active) continue;
            for (const ScrewRecord& screw : bar.screws)
                if (screw.active) f(screw);
        }
    }
}

}  // namespace

int CountScrews(const LevelRecord& level) {
    int n = 0;
    ForEachPlayingScrew(level, [&](const ScrewRecord&) { ++n; });
    return n;
}

LevelFacts FactsOf(const LevelRecord& level) {
    LevelFacts f;
    std::set<eColorType> colours;
    // Colours are taken from the boxes, not the screws; the set counts a repeated colour once.
    for (const BoxRecord& box : level.boxes) colours.insert(box.color);
    f.colours = static_cast<int>(colours.size());
    for (const LayerRecord& l : level.layers) f.layers += l.active;
    ForEachPlayingScrew(level, [&](const ScrewRecord& s) {
        ++f.screws;
        f.flower += s.shape == eScrewShape::Star;
        f.ropes += !s.link.empty();
        f.ice += s.isIce;
        // A screw with several blockers counts once, ice before shutter before bomb, the same
        // precedence Level::InitLevel uses.
        f.shutters += s.isShutter && !s.isIce;
        f.bombs += s.isBomb && !s.isIce && !s.isShutter;
    });
    return f;
}

std::map<ScrewKind, int> ScrewDemand(const LevelRecord& level) {
    std::map<ScrewKind, int> demand;
    for (const BoxRecord& box : level.boxes)
        for (eScrewShape shape : box.shapes) ++demand[{box.color, shape}];
    return demand;
}

std::map<ScrewKind, int> ScrewSupply(const LevelRecord& level) {
    std::map<ScrewKind, int> supply;
    ForEachPlayingScrew(level, [&](const ScrewRecord& s) { ++supply[{s.color, s.shape}]; });
    return supply;
}

std::string CheckBoxesMatchScrews(const LevelRecord& level) {
    const auto demand = ScrewDemand(level);
    const auto supply = ScrewSupply(level);
    // Kinds from both sides are gathered, so one found only in the boxes or only on the board is
    // still compared, against 0.
    std::set<ScrewKind> kinds;
    for (const auto& [kind, n] : demand) kinds.insert(kind);
    for (const auto& [kind, n] : supply) kinds.insert(kind);
    std::string report;
    for (const ScrewKind& kind : kinds) {
        const auto d = demand.find(kind);
        const auto s = supply.find(kind);
        const int asked = d == demand.end() ? 0 : d->second;
        const int have = s == supply.end() ? 0 : s->second;
        if (asked == have) continue;
        if (!report.empty()) report += '\n';
        report += std::string(ToString(kind.first)) + " " + ToString(kind.second) + ": boxes ask for " +
                  std::to_string(asked) + ", the board has " + std::to_string(have);
    }
    return report;
}

}  // namespace nGame::nGameComponent::nLevel
