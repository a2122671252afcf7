/*
 * Answers the end of a round with sound, vibration and, for a win, confetti. Start subscribes to
 * the round's changes and keeps the token that OnDestroy gives back. Celebrate creates the pieces
 * as children of this layer, and each piece destroys itself when its fade ends, so the number of
 * children is also the number of live pieces.
 */
#include "game/ui/RoundFeedback.h"

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/component/GameColorConfig.h"
#include "game/config/Sounds.h"
#include "game/controller/GameLogic.h"

namespace nGame::nUI {

using nController::GameLogic;

void RoundFeedback::Start() {
    GameLogic* logic = GameLogic::gInstance(GetWorld());
    // Without round logic nothing is subscribed, and the layer stays silent.
    if (!logic) return;
    engine::Weak<RoundFeedback> self(this);
    _token = logic->onRoundChanged.Subscribe([self](const nController::RoundChange& change) {
        RoundFeedback* me = self.Get();
        if (!me) return;
        const nConfig::Feel feel = nConfig::Feel::Medium();
        if (change.to == nController::RoundState::Won) {
            nConfig::PlayFeedback(me->GetWorld(), nConfig::Sounds::WIN, &feel);
            me->Celebrate();
        } else if (change.to == nController::RoundState::Lost) {
            nConfig::PlayFeedback(me->GetWorld(), nConfig::Sounds::LOSE, &feel);
        }
    });
}

void RoundFeedback::OnDestroy() {
    if (GameLogic* logic = GameLogic::gInstance(GetWorld())) logic->onRoundChanged.Unsubscribe(_token);
}

void RoundFeedback::Celebrate() {
    engine::World& world = GetWorld();
    engine::Random& rnd = world.GetRandom();
    auto& tweens = world.GetTweens();
    engine::UIBuilder ui(world);
    const auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    // Falls back to a 1080 by 1920 area when the node has no rect to measure.
    const engine::Vec2 size = rect ? rect->GetSize() : engine::Vec2{1080, 1920};
    const auto& colors = nGameComponent::GameColorConfig::All(world);
    for (int i = 0; i < kConfetti; ++i) {
        // Pieces of every board colour fall from above the top edge, drifting and tumbling, and fade out.
        engine::Color c = colors.empty() ? engine::Color::White()
                                         : colors[static_cast<size_t>(i) % colors.size()].colorScrew;
        const float w = rnd.Range(26.0f, 46.0f);
        // The origin is the layer's centre, so half the height is the top edge. On a 1920 high
        // layer the pieces start between 980 and 1120, out of sight.
        const engine::Vec2 from{rnd.Range(-0.5f, 0.5f) * size.x, size.y * 0.5f + rnd.Range(20.0f, 160.0f)};
        engine::Image* piece = ui.CreateImage(GetNode(), "Confetti", "board/fx_confetti",
                                              engine::UIRect::Centered(from, {w, w * 0.6f}), c);
        piece->raycastTarget = false;
        engine::Node* n = piece->GetNode();
        n->SetLocalEulerAngles({0, 0, rnd.Range(0.0f, 360.0f)});
        const float seconds = rnd.Range(1.6f, 2.6f);
        const float delay = rnd.Range(0.0f, 0.5f);
        // On the same layer the fall ends between -864 and 192.
        const engine::Vec2 to{from.x + rnd.Range(-220.0f, 220.0f), rnd.Range(-0.45f, 0.1f) * size.y};
        tweens.DOLocalMove(n, {to.x, to.y, 0}, seconds).SetDelay(delay).SetEase(engine::Ease::OutQuad);
        // Relative, so the turn of up to two full rounds either way is added to the random
        // starting angle.
        tweens.DOLocalRotate(n, {0, 0, rnd.Range(-720.0f, 720.0f)}, seconds)
            .SetDelay(delay)
            .SetRelative(true);
        engine::Weak<engine::Node> weak(n);
        // The fade covers the last 35 percent of the fall and ends with it. For a fall of 2 s
        // after a delay of 0.3 s it starts at 1.6 s and lasts 0.7 s.
        tweens.DOFade(piece, 0, seconds * 0.35f).SetDelay(delay + seconds * 0.65f).OnComplete([weak] {
            if (engine::Node* done = weak.Get()) done->GetWorld()->Destroy(done);
        });
    }
}

// Counts every child, so nothing else may be parented to this layer.
int RoundFeedback::LiveConfetti() const {
    return static_cast<int>(GetNode()->GetChildCount());
}

RoundFeedback* RoundFeedback::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    engine::Node* layer = ui.CreateRect(canvasNode, "RoundFeedback", engine::UIRect::Stretch())->GetNode();
    return layer->AddComponent<RoundFeedback>();
}

}  // namespace nGame::nUI
