#pragma once
// The world's tweens. A tween drives one value from its start (read when it actually starts, after its
// delay) to an end over a duration with an ease, in the Update phase, by game time or real time. Each
// tween is bound to a target object through a weak handle: when the target dies the tween drops out
// silently, so nobody has to cancel tweens by hand. Tweens are advanced in creation order. A tween
// started (created or restarted) during a frame first moves in the next frame, as a timed sequence's
// wait does, so a 0.65 s tween started in frame N completes in frame N + 39; callbacks may create and
// kill tweens, their own included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;
class Tween;
class TweenDriver;

class TweenManager : public WorldSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Generic tweens of a value; target is what Kill(target) and the liveness check use (may be null).
    TweenHandle To(const Object* target, std::function<float()> get, std::function<void(float)> set,
                   float end, float duration);
    TweenHandle To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                   float duration);
    TweenHandle To(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                   Color end, float duration);

    // Transform shortcuts; the node is the target.
    TweenHandle DOMove(Node* node, Vec3 end, float d);
    TweenHandle DOMoveX(Node* node, float end, float d);
    TweenHandle DOMoveY(Node* node, float end, float d);
    TweenHandle DOLocalMove(Node* node, Vec3 end, float d);
    TweenHandle DOLocalMoveX(Node* node, float end, float d);
    TweenHandle DOLocalMoveY(Node* node, float end, float d);
    // Both rotations take the shortest way per axis and finish on the exact angles asked for.
    TweenHandle DORotate(Node* node, Vec3 worldEuler, float d);
    TweenHandle DOLocalRotate(Node* node, Vec3 localEuler, float d);
    TweenHandle DOScale(Node* node, Vec3 end, float d);
    TweenHandle DOScale(Node* node, float end, float d);
    // Shakes the LOCAL position in the xy plane along a path drawn from the world's Random when the
    // tween starts; ends exactly at the start position. Linear by default.
    TweenHandle DOShakePosition(Node* node, float duration, float strength, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    // Springs the local scale towards start + punch and back, ending at the start scale. Linear by default.
    TweenHandle DOPunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Colour of anything implementing ColorTarget; the target is that object when it is an engine
    // Object (otherwise the tween has no target and no liveness check).
    TweenHandle DOColor(ColorTarget* target, Color end, float d);
    // Alpha only; the colour channels stay live.
    TweenHandle DOFade(ColorTarget* target, float alpha, float d);

    // Group operations; each returns how many tweens it touched.
    int Kill(const Object* target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    int Pause(const Object* target);
    int Play(const Object* target);
    int Restart(const Object* target);
    int PlayById(const Object* target, const std::string& id);
    int RestartById(const Object* target, const std::string& id);
    std::vector<TweenHandle> TweensOf(const Object* target) const;
    // Tweens alive (playing, paused, waiting or completed and kept).
    int ActiveCount() const;

    void Update() override;

private:
    friend class TweenHandle;
    // Keeps freed tweens in place while callbacks may still be on the stack; the outermost scope sweeps.
    struct Busy {
        explicit Busy(TweenManager& m) : manager(m) { ++manager._busy; }
        ~Busy() {
            if (--manager._busy == 0) manager.Sweep();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenManager& manager;
    };

    TweenHandle Add(const Object* target, std::unique_ptr<TweenDriver> driver, float duration);
    // The live tween with this number, or null; a tween whose target died is dropped here.
    Tween* Find(uint64_t tweenId) const;
    bool IsLive(const Tween& t) const;
    // The frame a tween started now belongs to: the running one, or none between frames.
    long StartFrame() const;
    void Advance(Tween& t, double dt);
    void Finish(Tween& t);
    void KillTween(Tween& t, bool complete, bool silent);
    void CompleteTween(Tween& t);
    void RestartTween(Tween& t, bool includeDelay, bool play);
    void ApplyAt(Tween& t);
    void Sweep();
    template <class Fn>
    int ForEachMatch(const Object* target, const std::string* id, Fn fn);

    World& _world;
    std::vector<std::unique_ptr<Tween>> _tweens;
    std::unordered_map<uint64_t, Tween*> _byId;
    uint64_t _nextId = 0;
    int _busy = 0;  // > 0 while callbacks may be on the stack; freed tweens wait for the sweep
};

}  // namespace engine
