/*
 * Dresses a drafted board with box colours, screw shapes and blockers by running editor commands
 * on it in an edit session. Dress goes in a fixed order: boxes and palette, star screws, colours
 * for the screws, a count of free screws, then ropes, ice, shutters and bombs. Each blocker is
 * drawn again until the checks above Dress accept its placing. A refusal at any step gives no
 * level and leaves the reason in `verdict`.
 */
#include "game/tools/LevelDresser.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/tools/LevelEditSession.h"
#include "game/tools/LevelEditorHelper.h"
#include "game/tools/LevelGenerator.h"

namespace nGame::nTools {

using nGameComponent::nLevel::LevelRecord;
using nGameComponent::nScrew::Screw;

namespace {

constexpr int kRedraws = 40;

// Boxes in runs of `colours` different colours, no colour twice in a row: the palette of the plan.
void RestrictPalette(std::vector<nGameComponent::nScrewBox::ScrewBoxData>& boxes, int colours,
                     engine::Random& random) {
    // A plan with the full set of colours keeps the boxes as they were drawn.
    if (colours >= kColorCount) return;
    std::vector<int> all(kColorCount);
    for (int i = 0; i < kColorCount; ++i) all[static_cast<size_t>(i)] = i;
    // Shuffles all colours from the back; the first `colours` of them become the palette.
    for (size_t i = all.size(); i > 1; --i)
        std::swap(all[i - 1], all[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    std::vector<int> palette(all.begin(), all.begin() + colours);
    int last = -1;
    for (size_t start = 0; start < boxes.size(); start += static_cast<size_t>(colours)) {
        for (size_t i = palette.size(); i > 1; --i)
            std::swap(palette[i - 1], palette[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
        // Keeps a colour from repeating across the seam of two runs: after a run ending in 7, a
        // shuffle to 7, 2, 5 becomes 5, 2, 7. A palette of one colour can't avoid the repeat.
        if (palette.front() == last) std::swap(palette.front(), palette.back());
        for (size_t i = 0; i < palette.size() && start + i < boxes.size(); ++i)
            boxes[start + i].screwId = palette[i];
        last = palette.back();
    }
}

// Splits the screws into a comma-separated list with the remainder last: 30 by 12 gives "12,12,6".
// The size must be positive, or the loop would not end.
std::string Groups(int screws, int size) {
    std::string out;
    for (int left = screws; left > 0; left -= size)
        out += (out.empty() ? "" : ",") + std::to_string(std::min(size, left));
    return out;
}

std::vector<Screw*> ScrewsOf(LevelEditorHelper& h) {
    std::vector<Screw*> out;
    for (auto& w : h.screws)
        if (Screw* s = w.Get()) out.push_back(s);
    return out;
}

engine::Vec2 Where(Screw& s) {
    return s.GetNode()->GetPosition().XY();
}

// Each screw in one rope at most, ropes short, and (when taught) both ends in plain view.
bool RopesRead(const std::vector<Screw*>& screws, int asked, bool plainView) {
    // Holds both ends of every rope seen so far. A screw that turns up a second time, as an end of
    // another rope or through a link back, fails the insert and rejects the placing.
    std::set<Screw*> tied;
    int ropes = 0;
    for (Screw* s : screws) {
        Screw* p = s->linkScrew.Get();
        if (!p) continue;
        ++ropes;
        if (!tied.insert(s).second || !tied.insert(p).second) return false;
        if (engine::Vec2::Distance(Where(*s), Where(*p)) > LevelDresser::kLongestRope) return false;
        if (plainView && (s->GetScrewLayerWithNewLogic() != 0 || p->GetScrewLayerWithNewLogic() != 0))
            return false;
    }
    // The number must match exactly, so a command that placed fewer ropes than asked is turned
    // down too.
    return ropes == asked;
}

// A screw shows one blocker in play (ice over shutter over bomb); a second one would act unseen.
bool OneBlockerEach(const std::vector<Screw*>& screws) {
    return std::none_of(screws.begin(), screws.end(),
                        [](Screw* s) { return s->isIce + s->isShutter + s->isBomb > 1; });
}

bool InPlainView(const std::vector<Screw*>& screws, const std::function<bool(const Screw&)>& has) {
    for (Screw* s : screws)
        if (has(*s) && s->GetScrewLayerWithNewLogic() != 0) return false;
    return true;
}

}  // namespace

std::optional<LevelRecord> LevelDresser::Dress(const LevelRecord& draft, const LevelPlan& plan, uint64_t seed,
                                               std::string& verdict) const {
    engine::Logger log;
    LevelEditSession::Setup setup;
    setup.assetsDir = _assetsDir;
    setup.seed = seed;
    setup.log = &log;
    auto session = LevelEditSession::Open(draft, setup);
    LevelEditorHelper& h = session->Helper();
    // The palette has a generator of its own, derived from the caller's seed, so the same seed
    // shuffles it the same way again.
    engine::Random random(seed ^ 0xC0105ull);
    if (!h.RandomBoxData()) {
        verdict = "RandomBoxData refused the board";
        return std::nullopt;
    }
    RestrictPalette(h.Level()->_boxDatas, plan.colours, random);
    if (plan.stars > 0 && !h.AddScrewShape(eScrewShape::Star, plan.stars)) {
        verdict = "AddScrewShape refused";
        return std::nullopt;
    }
    h.sortData = Groups(plan.screws, plan.groupSize);
    if (!h.BoxDataToScrewColor()) {
        verdict = "BoxDataToScrewColor refused " + h.sortData;
        return std::nullopt;
    }
    const std::vector<Screw*> screws = ScrewsOf(h);
    const auto free = std::count_if(screws.begin(), screws.end(),
                                    [](Screw* s) { return s->GetScrewLayerWithNewLogic() == 0; });
    // At least a fifth of the screws, rounded down, and never fewer than 4 must be free: 30 screws
    // need 6, and 18 need 4.
    if (free < std::max<long>(4, static_cast<long>(screws.size()) / 5)) {
        verdict = "only " + std::to_string(free) + " screws free at the start";
        return std::nullopt;
    }
    // True for the one feature this level teaches, which then has to lie in plain view.
    auto shows = [&](Feature f) { return plan.teaches && plan.taught == f; };
    struct Step {
        Feature feature;
        std::function<bool(int)> command;
        std::function<bool(const Screw&)> has;
    };
    // A null `has` marks the rope, which is judged by its pairs of screws instead of by a flag on
    // each one.
    const Step steps[] = {
        {Feature::Rope, [&](int n) { return h.AddRope(n); }, nullptr},
        {Feature::Ice, [&](int n) { return h.AddIce(n); }, [](const Screw& s) { return s.isIce; }},
        {Feature::Shutter, [&](int n) { return h.AddShutter(n); },
         [](const Screw& s) { return s.isShutter; }},
        {Feature::Bomb, [&](int n) { return h.AddBomb(n); }, [](const Screw& s) { return s.isBomb; }},
    };
    for (const Step& step : steps) {
        const int n = plan.Count(step.feature);
        if (n <= 0) continue;
        bool placed = false;
        // At most 40 tries for each blocker. A command that refuses ends them at once, and
        // `placed` is then still false.
        for (int i = 0; i < kRedraws && !placed; ++i) {
            if (!step.command(n)) break;
            // OneBlockerEach looks at the flags of all screws, so ice placed in an earlier step
            // also limits where shutters and bombs may go. Earlier steps are not drawn again to
            // make room for later ones.
            placed = (step.has ? !shows(step.feature) || InPlainView(screws, step.has)
                               : RopesRead(screws, n, shows(step.feature))) &&
                     OneBlockerEach(screws);
        }
        if (!placed) {
            verdict = "no fitting place for the blockers of this board";
            return std::nullopt;
        }
    }
    return session->Current();
}

}  // namespace nGame::nTools
