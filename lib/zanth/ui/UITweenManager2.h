#pragma once
// A group of authored tweens that share an id and play together, with one completion callback carried
// by the longest of them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Node;
class TweenAnimation;
}  // namespace engine

namespace lib::zanth::UI::Tween {

class UITweenManager2 {
public:
    engine::Weak<engine::Node> parent;
    std::vector<engine::Weak<engine::TweenAnimation>> tweens;
    engine::Weak<engine::TweenAnimation> longestTween;
    std::string tweenId;
    std::function<void()> onPlayComplete;

    void InitTween(engine::Node* parentNode, const std::string& id);
    void Play(std::function<void()> onDone);
    void StopAllTween();
    void OnPlayComplete();
    bool HasTweens() const { return !tweens.empty(); }
};

}  // namespace lib::zanth::UI::Tween
