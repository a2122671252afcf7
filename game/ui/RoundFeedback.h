#pragma once
// What the player hears and feels when a round ends: a won level gets its fanfare, a buzz and a
// shower of confetti over the win popup; a lost one a soft falling sigh. It listens to the round's
// changes, so it knows nothing of the popups that open at the same moment.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class World;
class Node;
}  // namespace engine

namespace nGame::nUI {

class RoundFeedback : public engine::Component {
public:
    static constexpr int kConfetti = 56;

    void Start() override;
    void OnDestroy() override;
    // The confetti shower alone (what a won round shows).
    void Celebrate();
    // Confetti pieces still falling.
    int LiveConfetti() const;

    // A full-screen layer on the canvas; it never takes a tap.
    static RoundFeedback* Build(engine::World& world, engine::Node* canvasNode);

private:
    engine::Event<>::Token _token = 0;
};

}  // namespace nGame::nUI
