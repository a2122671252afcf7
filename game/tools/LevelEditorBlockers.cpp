// The editor's blocker commands: rope links, ice, shutters and bombs on random screws.
#include <string>

#include "engine/core/World.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/screw/Screw.h"
#include "game/tools/LevelEditorHelper.h"

namespace nGame::nTools {

using nGameComponent::nLayer::GameLayer;

namespace {

// The index is the number behind Blocker, with no range check, so the order here must follow the
// enum: ice, shutter, bomb. The same holds for WhyNot.
const char* NameOf(int blocker) {
    static const char* const kNames[] = {"ice", "a shutter", "a bomb"};
    return kNames[blocker];
}
// Words the rule in CanTake for the error messages; change the two together.
const char* WhyNot(int blocker) {
    static const char* const kWhy[] = {"screws without ice, a shutter or a bomb",
                                       "screws without ice, a shutter or a bomb",
                                       "screws without a bomb or ice"};
    return kWhy[blocker];
}

}  // namespace

// Ice and shutters need a bare screw, while a bomb only needs one without ice or a bomb. The order
// of commands therefore matters: a shutter screw can still receive a bomb, but a bomb screw can no
// longer receive a shutter.
bool LevelEditorHelper::CanTake(bool ice, bool shutter, bool bomb, Blocker b) {
    if (b == Blocker::Bomb) return !bomb && !ice;  // a shutter screw may carry a bomb
    return !ice && !shutter && !bomb;
}

// Judges the screw as it is now; AddBlockers uses the other overload to ask about flags as they
// would be after clearing.
bool LevelEditorHelper::CanTake(const Screw& s, Blocker b) {
    return CanTake(s.isIce, s.isShutter, s.isBomb, b);
}

// Each case removes the old body, raises the flag and then makes a new body. It does not test the
// rules, so callers must have checked CanTake.
void LevelEditorHelper::PlaceBlocker(Screw& s, Blocker b) {
    switch (b) {
        case Blocker::Ice:
            s.DeleteIce();  // a stale body would keep its cracks
            s.isIce = true;
            s.InitIce();
            break;
        case Blocker::Shutter:
            s.DeleteShutter();
            s.isShutter = true;
            s.InitShutter();
            break;
        case Blocker::Bomb: {
            // The upper bound is exclusive, so the counter is 3, 4 or 5.
            const int shown = Draw(3, 6);
            s.DeleteBomb();
            s.isBomb = true;
            // The counter play counts down is the one the new bomb shows.
            s.bombCounter = shown;
            s.InitBomb(shown);
            break;
        }
    }
}

// Gives the blocker to one random screw that can take it. The first eligible screw is found
// beforehand, which both proves that one exists and gives the draws below something to fall back
// on.
bool LevelEditorHelper::SetBlocker(Blocker b, const char* command) {
    const std::vector<Screw*> all = WorkingScrews();
    Screw* fallback = nullptr;
    for (Screw* s : all)
        if (CanTake(*s, b)) {
            fallback = s;
            break;
        }
    if (!fallback)
        return Fail(command, std::string("no screw can take ") + NameOf(static_cast<int>(b)) + " (it needs " +
                                 WhyNot(static_cast<int>(b)) + "; the level has " +
                                 std::to_string(all.size()) + " screws and none is free)");
    Screw* pick = nullptr;
    // Draws from all screws and rejects the unfit ones, so each eligible screw has the same chance
    // per draw. After kMaxMisses + 1 failed draws it gives up and the fallback is used, which
    // keeps the loop finite when few screws are free.
    for (int misses = 0; !pick && misses <= kMaxMisses; ++misses) {
        Screw* s = all[static_cast<size_t>(Draw(0, static_cast<int>(all.size())))];
        if (CanTake(*s, b)) pick = s;
    }
    PlaceBlocker(pick ? *pick : *fallback, b);
    return true;
}

// Replaces rather than adds: this blocker is first removed everywhere and then placed count times,
// so a count of 0 just clears it. A refused count leaves the level as it was.
bool LevelEditorHelper::AddBlockers(Blocker b, int count, const char* command) {
    const std::vector<Screw*> all = WorkingScrews();
    auto has = [b](const Screw& s) {
        return b == Blocker::Ice ? s.isIce : b == Blocker::Shutter ? s.isShutter : s.isBomb;
    };
    // Checked before anything changes: the screws free once this blocker is cleared everywhere.
    int free = 0;
    // This blocker's own flag is masked out and the others still count. With 10 screws, 3 iced and
    // 2 others with bombs, AddIce(8) passes and AddIce(9) is refused.
    for (Screw* s : all)
        if (CanTake(s->isIce && b != Blocker::Ice, s->isShutter && b != Blocker::Shutter,
                    s->isBomb && b != Blocker::Bomb, b))
            ++free;
    if (count > free)
        return Fail(command, std::to_string(count) + " screws asked, only " + std::to_string(free) +
                                 " can take " + NameOf(static_cast<int>(b)) + " (" +
                                 WhyNot(static_cast<int>(b)) + ")");
    // Goes by the flag, so a body left on a screw whose flag is off stays until PlaceBlocker
    // deletes it.
    for (Screw* s : all) {
        if (!has(*s)) continue;
        if (b == Blocker::Ice)
            s->DeleteIce();
        else if (b == Blocker::Shutter)
            s->DeleteShutter();
        else
            s->DeleteBomb();
    }
    // SetBlocker reads the live flags on each pass, so a screw that has just received the blocker
    // is not picked again.
    for (int i = 0; i < count; ++i) SetBlocker(b, command);
    return true;
}

bool LevelEditorHelper::AddIce(int iceCount) {
    return AddBlockers(Blocker::Ice, iceCount, "AddIce");
}
// Puts ice on one more screw and keeps the ice already there, where AddIce starts over. The
// shutter and bomb pairs differ in the same way.
bool LevelEditorHelper::SetIce() {
    return SetBlocker(Blocker::Ice, "SetIce");
}
bool LevelEditorHelper::AddShutter(int shutterCount) {
    return AddBlockers(Blocker::Shutter, shutterCount, "AddShutter");
}
bool LevelEditorHelper::SetShutter() {
    return SetBlocker(Blocker::Shutter, "SetShutter");
}
bool LevelEditorHelper::AddBomb(int bombCount) {
    return AddBlockers(Blocker::Bomb, bombCount, "AddBomb");
}
bool LevelEditorHelper::SetBomb() {
    return SetBlocker(Blocker::Bomb, "SetBomb");
}

// Replaces all links with ropeCount new draws. Both ends come from the same layer, and the link is
// written on the first screw drawn, pointing at the second.
bool LevelEditorHelper::AddRope(int ropeCount) {
    RefreshScrews();
    std::vector<std::vector<Screw*>> perLayer;
    int linkable = -1;
    for (GameLayer* layer : GetNode()->GetComponentsInChildren<GameLayer>(false)) {
        perLayer.push_back(layer->GetNode()->GetComponentsInChildren<Screw>(false));
        // Remembers the first layer with at least two screws as the fallback: for layers of 1, 0
        // and 4 screws this is index 2.
        if (linkable < 0 && perLayer.back().size() >= 2) linkable = static_cast<int>(perLayer.size()) - 1;
    }
    // Tested before the old links are dropped, so a refusal changes nothing. With ropeCount 0 the
    // test is skipped and the command only clears links.
    if (ropeCount > 0 && linkable < 0) return Fail("AddRope", "no layer has two screws to link");
    for (Screw* s : WorkingScrews()) s->linkScrew = nullptr;
    for (int i = 0; i < ropeCount; ++i) {
        int layer = Draw(0, static_cast<int>(perLayer.size()));
        // Redraws while the layer has fewer than two screws; once the misses are used up it takes
        // linkable, which ends the loop.
        for (int misses = 0; perLayer[static_cast<size_t>(layer)].size() < 2; ++misses)
            layer = misses < kMaxMisses ? Draw(0, static_cast<int>(perLayer.size())) : linkable;
        const std::vector<Screw*>& own = perLayer[static_cast<size_t>(layer)];
        const int n = static_cast<int>(own.size());
        const int a = Draw(0, n);
        int b = Draw(0, n);
        // A screw must not be tied to itself. The last resort is the next screw, wrapping round:
        // with n = 3 and a = 2 it gives 0. It differs from a because n is at least 2.
        for (int misses = 0; b == a; ++misses) b = misses < kMaxMisses ? Draw(0, n) : (a + 1) % n;
        own[static_cast<size_t>(a)]->linkScrew = own[static_cast<size_t>(b)];
    }
    return true;
}

// Makes the bodies of all flagged blockers anew without moving them. The tests are independent
// because one screw may carry both a shutter and a bomb.
void LevelEditorHelper::UpdateNewBlocker() {
    for (Screw* s : WorkingScrews()) {
        if (s->isIce) {
            s->DeleteIce();
            s->InitIce();
        }
        if (s->isShutter) {
            s->DeleteShutter();
            s->InitShutter();
        }
        if (s->isBomb) {
            // Read before the old bomb is deleted, so the new one shows the same count and no new
            // number is drawn.
            const int counter = s->bombCounter;
            s->DeleteBomb();
            s->InitBomb(counter);
        }
    }
}

}  // namespace nGame::nTools
