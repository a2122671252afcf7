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
    UITweenManager2() = default;
    UITweenManager2(const UITweenManager2&) = delete;
    UITweenManager2& operator=(const UITweenManager2&) = delete;
    // Unhooks the longest tween, which may outlive the group (a panel removed on its own).
    ~UITweenManager2();

    // Selects the active tweens of id with a positive duration in parentNode's subtree (inactive nodes
    // included) and hooks the completion to the one that ends last (the first of equal ends).
    engine::Weak<engine::Node> parent;
    std::vector<engine::Weak<engine::TweenAnimation>> tweens;
    engine::Weak<engine::TweenAnimation> longestTween;
    std::string tweenId;
    std::function<void()> onPlayComplete;

    void InitTween(engine::Node* parentNode, const std::string& id);
    // Plays the group from its start; with no tweens, onDone runs at once.
    void Play(std::function<void()> onDone);
    void StopAllTween();
    void OnPlayComplete();
    bool HasTweens() const { return !tweens.empty(); }
};

}  // namespace lib::zanth::UI::Tween
