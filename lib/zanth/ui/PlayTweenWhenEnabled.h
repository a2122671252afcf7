#pragma once
// Replays the authored tweens of one id every time the node is enabled. The first enable only collects
// every tween of the subtree and lets each create (and play) its tween; later enables restart and play
// the tweens of tweenId (other ids on the same target nodes are restarted with them).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TweenAnimation;
}

namespace lib::zanth::UI::Tween {

class PlayTweenWhenEnabled : public engine::Component {
public:
    std::string tweenId = "showOnEnable";
    void OnEnable() override;

private:
    std::vector<engine::Weak<engine::TweenAnimation>> _tweeners;
};

}  // namespace lib::zanth::UI::Tween
