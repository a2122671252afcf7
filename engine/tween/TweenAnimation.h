#pragma once
// A tween authored on a node: what to animate (move, rotate, scale, colour, fade or a plain value), to
// which end value, with delay, loops, ease and an id. At Start it creates its tween when autoGenerate is
// set, playing when autoPlay is set; UI code can instead create, restart and play tweens of one id on
// demand. Colour and fade drive the first ColorTarget component of the target node. The tween's target
// (for Kill, the id operations and its liveness) is always the target node.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager;

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale, Color, Fade, Value };

class TweenAnimation : public Component {
public:
    using AnimationType = TweenAnimationType;

    std::string id;
    bool isActive = true;
    float delay = 0;
    float duration = 1;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool autoGenerate = true;
    bool autoPlay = true;
    bool autoKill = true;
    bool isIndependentUpdate = false;
    bool hasOnComplete = false;
    Event<> onComplete;
    AnimationType animationType = AnimationType::Move;
    Vec3 endValueV3{};
    float endValueFloat = 0;
    Color endValueColor{};
    bool isFrom = false;  // animate from the end value to the current one
    bool isRelative = false;
    Weak<Node> target;  // its own node when left empty
    float value = 0;    // what a Value tween drives

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the tween unless one exists (then only with regenerateIfExists, replacing it); paused
    // unless andPlay. Does nothing while isActive is false.
    void CreateTween(bool regenerateIfExists = false, bool andPlay = true);
    TweenHandle GetTween() const { return _tween; }
    // Every tween of the world on the target node carrying this id.
    void DORestartById(const std::string& tweenId);
    void DOPlayById(const std::string& tweenId);
    // Every tween on the target node, whatever its id.
    void DOPause();
    void DORestart();
    void DOPlay();
    // Kills this component's own tween.
    void DOKill();

    // The node the tween drives; null when an authored target has died.
    Node* GetTargetNode() const;

private:
    TweenHandle Build(TweenManager& tweens, Node* node);
    TweenHandle _tween;
    bool _targetBound = false;  // from Awake on, an empty target means the authored one died
};

}  // namespace engine
