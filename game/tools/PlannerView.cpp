/*
 * Turns the live level into a PlannerBoard. Screws, bars, links and shadows go into a Layout
 * first; the board built on it then gets each screw's place and blockers, the box queue and the
 * row. A screw's index in view.screws is also its index in the layout and the board, so a planned
 * tap leads back to its Screw. Without a level, queue or row there is no view.
 */
#include "game/tools/PlannerView.h"

#include "game/component/bar/Bar.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/tools/MoveCandidates.h"

namespace nGame::nTools {

using nGameComponent::nBar::Bar;
using nGameComponent::nScrew::Screw;
using nGameComponent::nScrewBox::BoxScrew;

namespace {

PlannerBoard::Box BoxOf(BoxScrew& box) {
    PlannerBoard::Box out;
    out.colour = box.ScrewId;
    for (auto& w : box.slots)
        if (auto* slot = w.Get(); slot && slot->IsEmpty()) {
            const auto shape = static_cast<size_t>(slot->shape);
            if (shape < out.free.size()) ++out.free[shape];
        }
    return out;
}

// Two click circles (radius 0.5) around points up to 0.3 from each centre can meet this far apart.
constexpr float kShadowReach = 1.6f;

// A negative id becomes a huge size_t, so it lands on 0 just like an id of 16 or more, and the
// index stays inside the array.
size_t Colour(int id) {
    return static_cast<size_t>(id) < std::tuple_size_v<decltype(PlannerBoard::waiting)>
               ? static_cast<size_t>(id)
               : 0;
}

}  // namespace

std::optional<PlannerView> PlannerView::Read(engine::World& world) {
    auto* level = nGameComponent::nLevel::Level::gInstance(world);
    auto* queue = nController::BoxesParent::gInstance(world);
    auto* row = nController::HoleSlotParent::gInstance(world);
    if (!level || !queue || !row) return std::nullopt;
    PlannerView view;
    view.screws = level->GetScrew();
    for (size_t i = 0; i < view.screws.size(); ++i) view.index[view.screws[i]] = static_cast<int>(i);

    // Bars still pinned by a screw on the board; the others are on their way out.
    std::unordered_map<const Bar*, int> bars;
    // Bars are numbered 0, 1, 2 as they first turn up, and a second screw on the same bar leaves
    // its number alone. A bar without a number is skipped as a cover below, so it holds no screw
    // down in the plan.
    auto layout = std::make_shared<PlannerBoard::Layout>();
    for (Screw* s : view.screws)
        if (Bar* bar = s->_bar.Get(); bar && s->currentState == eScrewState::InBar)
            bars.try_emplace(bar, static_cast<int>(bars.size()));
    layout->bars = static_cast<int>(bars.size());
    for (Screw* s : view.screws) {
        PlannerBoard::Screw p;
        p.colour = s->ScrewId;
        p.shape = static_cast<int>(s->screwShape);
        if (s->currentState == eScrewState::InBar) {
            if (const auto it = bars.find(s->_bar.Get()); it != bars.end()) p.bar = it->second;
            for (Bar* over : s->GetCoveringBars())
                if (const auto it = bars.find(over); it != bars.end()) p.cover.push_back(it->second);
        }
        // The index already holds every screw, so a partner later in the list is found too.
        if (const auto it = view.index.find(s->linkScrew.Get()); it != view.index.end()) p.link = it->second;
        layout->screws.push_back(std::move(p));
    }

    // A screw no bar covers may still lie under a screw that takes every tap near it.
    if (auto* logic = nController::GameLogic::gInstance(world))
        for (size_t i = 0; i < view.screws.size(); ++i) {
            Screw* s = view.screws[i];
            if (s->currentState != eScrewState::InBar || !layout->screws[i].cover.empty() ||
                MoveCandidates::TapPointFor(*logic, *s))
                continue;
            const engine::Vec2 at = s->GetNode()->GetPosition().XY();
            for (size_t j = 0; j < view.screws.size(); ++j) {
                Screw* o = view.screws[j];
                if (j == i || o->currentState != eScrewState::InBar || o->GetLayer() < s->GetLayer())
                    continue;
                const engine::Vec2 d = o->GetNode()->GetPosition().XY() - at;
                // The reach is 0.5 + 0.3 from each side; comparing squares (2.56) avoids a root.
                if (d.x * d.x + d.y * d.y < kShadowReach * kShadowReach)
                    layout->screws[i].shadow.push_back(static_cast<int>(j));
            }
        }
    // The layout must be complete here: the constructor sizes its arrays and counts barLeft from
    // it.
    PlannerBoard& b = view.board = PlannerBoard(std::move(layout));
    for (size_t i = 0; i < view.screws.size(); ++i) {
        const Screw& s = *view.screws[i];
        b.place[i] = s.currentState == eScrewState::InBar    ? PlannerBoard::Place::Board
                     : s.currentState == eScrewState::InHole ? PlannerBoard::Place::Row
                                                             : PlannerBoard::Place::Box;
        // The values are positional and must follow the field order of nRules::Blockers. A bomb
        // counts only while its screw is on the board, just as PlaceScrew clears it on leaving.
        b.blockers[i] = {s.isIce,
                         s.iceCount,
                         s.isShutter,
                         s.isShutterOpening,
                         s.isBomb && s.currentState == eScrewState::InBar,
                         s.bombCounter};
    }
    // The board's box index starts at 0, so the current box has to go in first; the loop below
    // skips it to avoid queueing it twice.
    if (BoxScrew* current = queue->GetCurrentBox()) b.boxes.push_back(BoxOf(*current));
    for (auto& w : queue->boxes)
        if (BoxScrew* box = w.Get(); box && box != queue->GetCurrentBox()) b.boxes.push_back(BoxOf(*box));
    for (auto& w : row->slots) {
        auto* slot = w.Get();
        if (!slot) continue;
        // Each live slot adds room, filled or not: five slots holding two screws give rowCap 5 and
        // rowUsed 2.
        ++b.rowCap;
        const Screw* s = slot->screw.Get();
        if (!s) continue;
        ++b.rowUsed;
        const auto shape = static_cast<size_t>(s->screwShape);
        if (shape < PlannerBoard::kShapes) ++b.waiting[Colour(s->ScrewId)][shape];
    }
    // Waiting screws of the box that has just come are on their way into it.
    b.Settle();
    return view;
}

}  // namespace nGame::nTools
