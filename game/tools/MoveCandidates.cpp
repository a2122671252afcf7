/*
 * Finds the screws a tap can move right now, each with a world point where the tap reaches it.
 * ComputeAll works everything out afresh, while Refresh keeps each screw's covered answer and tap
 * point between calls. Refresh first rebuilds its tables if the screw list differs, then lets
 * TrackColliders drop answers near shapes that changed, and only then walks the screws, asking
 * again where an answer is absent. A grid of screw positions links the two halves: Fresh files
 * screws into it and Forget looks them up by area. Whether the UI covers a point is not kept, so
 * it is asked on each call.
 */
#include "game/tools/MoveCandidates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/config/LayerMaskManager.h"
#include "game/controller/GameLogic.h"
#include "game/rules/TapRules.h"

namespace nGame::nTools {

using nConfig::LayerMaskManager;
using nGameComponent::nScrew::Screw;

namespace {

// How far from a screw's centre a shape can change its answers: the covered test looks 0.3 around it,
// the tap probes 0.5 around points up to 0.3 away. A little slack covers rounding.
constexpr float kSlack = 0.05f;
constexpr float kBlockReach = 0.3f + kSlack;
constexpr float kTapReach = 0.8f + kSlack;
// The longest reach, 0.85, is shorter than a cell, so widening a shape's box by it adds at most
// one cell on each side.
constexpr float kCell = 1.0f;

// The range test comes first because shifting a 32-bit mask by a negative count or by 32 and more
// is undefined.
bool OnLayers(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

bool Live(const Screw& s) {
    return s.currentState == eScrewState::InBar && s.GetNode()->IsActiveInHierarchy();
}

// The rules' question, with the covered facts asked only of a screw whose own state lets a tap through:
// they are physics queries (or cache look-ups that may run one).
template <class CoveredFn>
bool CanMove(Screw& s, CoveredFn covered) {
    if (!Live(s)) return false;
    nRules::ScrewFacts f = s.OwnFacts();
    if (!nRules::TapRules::TakesTap(f.blockers)) return false;
    f.covered = covered(&s);
    // A linked partner is asked about only when this screw is itself uncovered, since one covered
    // screw already settles the answer and the second query would be wasted.
    if (Screw* p = s.linkScrew.Get(); p && !f.covered) f.partnerCovered = covered(p);
    return nRules::TapRules::CanMove(f);
}

}  // namespace

// Tries the centre, then eight points about 0.3 away (0.21 on both axes is 0.297), and returns the
// first where ChooseAt picks this very screw. Nothing is returned when other screws win all nine
// points. `answers` may be null; when given, it must not outlive a pass in which no shape moves.
std::optional<engine::Vec2> MoveCandidates::TapPointFor(nController::GameLogic& logic, Screw& s,
                                                        TapAnswers* answers) {
    const engine::Vec2 c = s.GetNode()->GetPosition().XY();
    static const std::array<engine::Vec2, 9> offsets = {
        engine::Vec2{0, 0}, {0.3f, 0},       {-0.3f, 0},      {0, 0.3f},       {0, -0.3f},
        {0.21f, 0.21f},     {-0.21f, 0.21f}, {0.21f, -0.21f}, {-0.21f, -0.21f}};
    for (const auto& o : offsets) {
        const engine::Vec2 p = c + o;
        const auto choose = [&]() -> const engine::Node* {
            auto* chosen = logic.ChooseAt(p, LayerMaskManager::SCREW_LAYER_MASK);
            return chosen ? chosen->GetSceneObject() : nullptr;
        };
        const engine::Node* chosen = nullptr;
        if (answers) {
            // A stored null means that nothing was chosen there, so `added`, not the pointer,
            // tells whether the point still has to be asked.
            const auto [it, added] = answers->try_emplace({p.x, p.y}, nullptr);
            if (added) it->second = choose();
            chosen = it->second;
        } else {
            chosen = choose();
        }
        if (chosen == s.GetNode()) return p;
    }
    return std::nullopt;
}

bool MoveCandidates::Covered(engine::World& world, engine::Vec2 worldPoint) {
    auto* camera = engine::Camera::GetMain(world);
    // Without a main camera no screen point can be worked out, so the point counts as covered and
    // its screw is left out.
    if (!camera) return true;
    const engine::Vec3 s = camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    return world.GetUI().BlocksGameInputAt({s.x, s.y});
}

std::vector<MoveCandidates::Candidate> MoveCandidates::ComputeAll(nController::GameLogic& logic,
                                                                  nGameComponent::nLevel::Level& level) {
    std::vector<Candidate> out;
    TapAnswers answers;
    for (Screw* s : level.GetScrew()) {
        if (!CanMove(*s, [](Screw* x) { return x->IsBlocked(); })) continue;
        if (auto tap = TapPointFor(logic, *s, &answers); tap && !Covered(s->GetWorld(), *tap))
            out.push_back({s, *tap});
    }
    return out;
}

// The returned list is the object's own buffer, which the next call clears and refills; copy it to
// keep it longer.
const std::vector<MoveCandidates::Candidate>& MoveCandidates::Refresh(nController::GameLogic& logic,
                                                                      nGameComponent::nLevel::Level& level) {
    engine::World& world = level.GetWorld();
    const std::vector<Screw*> screws = level.GetScrew();
    bool same = &world == _world && screws.size() == _entries.size();
    // Order matters as well as membership, because an entry is found by its screw's position in
    // this list.
    for (size_t i = 0; same && i < screws.size(); ++i) same = _entries[i].screw.Get() == screws[i];
    if (!same) {
        _world = &world;
        Reset(screws);
    }
    // The queries below only read, so the shapes are brought up to date once for all of them.
    engine::Physics2D::QueryBatch batch(world.GetPhysics());
    TrackColliders(world);
    _out.clear();
    engine::Camera* camera = engine::Camera::GetMain(world);
    std::optional<engine::UISystem::InputBlockTest> overlays;  // gathered at the first candidate
    const auto covered = [&](engine::Vec2 p) {
        if (!camera) return true;
        if (!overlays) overlays.emplace(world.GetUI());
        const engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
        return overlays->At({s.x, s.y});
    };
    TapAnswers answers;
    for (size_t i = 0; i < screws.size(); ++i) {
        Screw* s = screws[i];
        Entry& e = Fresh(static_cast<int>(i));
        const auto underBar = [&](Screw* x) {
            return x == s ? Blocked(static_cast<int>(i)) : BlockedScrew(x);
        };
        if (!CanMove(*s, underBar)) continue;
        if (!e.tapKnown) {
            e.tap = TapPointFor(logic, *s, &answers);
            e.tapKnown = true;
        }
        if (e.tap && !covered(*e.tap)) _out.push_back({s, *e.tap});
    }
    return _out;
}

// Starts with no answers and an empty grid; screws enter their cells later, through Fresh. Zeroed
// versions make the next TrackColliders look at the colliders anew.
void MoveCandidates::Reset(const std::vector<Screw*>& screws) {
    _entries.assign(screws.size(), Entry{});
    _index.clear();
    _colliders.clear();
    _geometryVersion = _colliderSetVersion = 0;
    engine::Vec2 lo{0, 0}, hi{0, 0};
    for (size_t i = 0; i < screws.size(); ++i) {
        _entries[i].screw = screws[i];
        _index[screws[i]] = static_cast<int>(i);
        const engine::Vec2 p = screws[i]->GetNode()->GetPosition().XY();
        if (i == 0) lo = hi = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Screws that later move off the grid share its border cells.
    _gridOrigin = lo - engine::Vec2{2, 2};
    // The box gets a margin of 2 on each side. Screws spanning x from -3 to 3 give an origin of -5
    // and ceil(10) + 1 = 11 columns, and the screw at 3 lands in column 8.
    _gridW = static_cast<int>(std::ceil((hi.x - lo.x + 4) / kCell)) + 1;
    _gridH = static_cast<int>(std::ceil((hi.y - lo.y + 4) / kCell)) + 1;
    _cells.assign(static_cast<size_t>(_gridW) * static_cast<size_t>(_gridH), {});
}

// Cells are numbered row by row: with 11 columns, row 2 and column 3 give 25. Points outside are
// clamped to the border, and Forget clamps its box the same way, so it still meets screws filed
// there. Non-finite coordinates go to 0 because converting them to int is undefined.
int MoveCandidates::CellOf(engine::Vec2 p) const {
    const auto clampTo = [](float v, int n) {
        if (!std::isfinite(v)) return 0;
        return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, n - 1);
    };
    return clampTo(p.y - _gridOrigin.y, _gridH) * _gridW + clampTo(p.x - _gridOrigin.x, _gridW);
}

// Keeps an index in one cell at most. The exact position is updated even when the cell stays the
// same, since Forget measures against it.
void MoveCandidates::Place(int index, engine::Vec2 at) {
    Entry& e = _entries[static_cast<size_t>(index)];
    e.at = at;
    const int cell = CellOf(at);
    if (cell == e.cell) return;
    if (e.cell >= 0) std::erase(_cells[static_cast<size_t>(e.cell)], index);
    _cells[static_cast<size_t>(cell)].push_back(index);
    e.cell = cell;
}

// Call this before reading an entry's answers: a moved screw loses both of them and is filed under
// its new position.
MoveCandidates::Entry& MoveCandidates::Fresh(int index) {
    Entry& e = _entries[static_cast<size_t>(index)];
    const engine::Node* node = e.screw->GetNode();
    if (node->GetTransformVersion() != e.nodeVersion) {
        e.nodeVersion = node->GetTransformVersion();
        e.blocked.reset();
        e.tapKnown = false;
        Place(index, node->GetPosition().XY());
    }
    return e;
}

bool MoveCandidates::Blocked(int index) {
    Entry& e = Fresh(index);
    if (!e.blocked) e.blocked = e.screw->IsBlocked();
    return *e.blocked;
}

// A linked partner may be absent from the level's list; it has no entry, so it is asked directly
// and nothing is kept.
bool MoveCandidates::BlockedScrew(Screw* s) {
    const auto it = _index.find(s);
    return it == _index.end() ? s->IsBlocked() : Blocked(it->second);
}

void MoveCandidates::TrackColliders(engine::World& world) {
    engine::Physics2D& physics = world.GetPhysics();
    const uint64_t version = physics.GetGeometryVersion();
    if (version == _geometryVersion) return;
    const bool setChanged = physics.GetColliderSetVersion() != _colliderSetVersion;
    // When colliders came or went, all are marked absent and the loop marks those it meets;
    // whatever stays unmarked is gone.
    if (setChanged)
        for (auto& [id, seen] : _colliders) seen.present = false;
    for (engine::Collider2D* c : physics.GetColliders()) {
        const bool changed = c->GetGeometryVersion() > _geometryVersion;
        if (!changed && !setChanged) continue;
        auto [it, fresh] = _colliders.try_emplace(c->GetInstanceId());
        Seen& seen = it->second;
        seen.present = true;
        if (!changed && !fresh) continue;
        // The answers near where the shape was and near where it is now may both have changed.
        if (!fresh) Forget(seen.bounds, seen.layer);
        seen.collider = c;
        seen.bounds = c->GetBounds();
        seen.layer = c->GetPhysicsLayer();
        Forget(seen.bounds, seen.layer);
    }
    if (setChanged)
        std::erase_if(_colliders, [this](auto& kv) {
            if (kv.second.present) return false;
            // The recorded bounds and layer stand in for the removed collider, whose screws may
            // now be uncovered or reachable by a tap.
            Forget(kv.second.bounds, kv.second.layer);
            return true;
        });
    _geometryVersion = version;
    _colliderSetVersion = physics.GetColliderSetVersion();
}

// Bar shapes affect only the covered answer and screw shapes only the tap point, so each clears
// its own. Cells give a rough choice and `near` decides: for a bar spanning x from 1 to 3, a screw
// at 0.7 is within 0.35 and forgets, one at 0.6 does not.
void MoveCandidates::Forget(const engine::Bounds2D& b, int layer) {
    const bool bars = OnLayers(layer, LayerMaskManager::ALLBAR_LAYER_MASK);
    const bool screws = OnLayers(layer, LayerMaskManager::SCREW_LAYER_MASK);
    if (!bars && !screws) return;
    const float reach = screws ? kTapReach : kBlockReach;
    const engine::Vec2 lo = b.min - engine::Vec2{reach, reach}, hi = b.max + engine::Vec2{reach, reach};
    const int c0 = CellOf(lo), c1 = CellOf(hi);
    const int x0 = c0 % _gridW, y0 = c0 / _gridW, x1 = c1 % _gridW, y1 = c1 / _gridW;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int i : _cells[static_cast<size_t>(y * _gridW + x)]) {
                Entry& e = _entries[static_cast<size_t>(i)];
                const auto near = [&](float r) {
                    return e.at.x >= b.min.x - r && e.at.x <= b.max.x + r && e.at.y >= b.min.y - r &&
                           e.at.y <= b.max.y + r;
                };
                if (bars && near(kBlockReach)) e.blocked.reset();
                if (screws && near(kTapReach)) e.tapKnown = false;
            }
}

}  // namespace nGame::nTools
