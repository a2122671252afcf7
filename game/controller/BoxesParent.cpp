/*
 * Runs the queue of screw boxes from level start to win. A full box calls back into NextBox, which
 * gathers the facts of both boxes, lets RoundRules choose a single or a double change, and starts
 * the matching coroutine. The current box has been taken out of the deque, while the waiting box
 * stays at its head, and every change relies on that. An arriving current box fires onNewBoxAppear
 * so that held screws can move into it. When a change finds no further box, the round is reported
 * as won.
 */
#include "game/controller/BoxesParent.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/config/Sounds.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/HoleSlotParent.h"
#include "game/rules/RoundRules.h"

namespace nGame::nController {

using nGameComponent::nScrewBox::BoxScrew;

void BoxesParent::Init() {
    lib::zanth::Port<nGameComponent::IBoxQueue>::Provide(GetWorld(), *this, *this);
}

BoxScrew* BoxesParent::GetCurrentBox() const {
    return _currentBox.Get();
}
BoxScrew* BoxesParent::GetNextBox() const {
    return _nextBox.Get();
}

void BoxesParent::Update() {
    // -1 stands for no box, also once the box's node has been destroyed and the weak reference is
    // empty.
    currentBoxID = _currentBox ? _currentBox->ScrewId : -1;
    nextBoxID = _nextBox ? _nextBox->ScrewId : -1;
    // The box that takes screws stands out; the waiting one is dimmed until it opens.
    BoxScrew* c = _currentBox.Get();
    if (c) c->SetOpen(true);
    GameLogic* logic = GameLogic::gInstance(GetWorld());
    // The waiting box opens only while the extra box is in use. The nb != c test keeps this line
    // from closing the current box should both references name the same one.
    if (BoxScrew* nb = _nextBox.Get(); nb && nb != c) nb->SetOpen(logic && logic->isExtraBoxUsed);
}

// Replaces the box's callback, so a waiting box that becomes current must be bound again with
// current = true. The weak reference lets a box report after the queue is gone without touching
// it.
void BoxesParent::BindFull(BoxScrew* box, bool current) {
    engine::Weak<BoxesParent> self(this);
    box->onBoxFull = [self, current] {
        if (auto* q = self.Get()) current ? q->OnCurrentBoxFull() : q->OnNextBoxFull();
    };
}

void BoxesParent::CreateBoxes(const std::vector<nGameComponent::nScrewBox::ScrewBoxData>& boxData) {
    // A rebuilt queue (the developer level jump) starts at rest, even after a finished level's last box
    // or in the middle of a change: the old level's change must not move the new level's boxes.
    StopAllCoroutines();
    ClearBoxes();
    isBoxMoving = false;
    // Boxes are built inactive and in level order; an entry whose prefab yields no BoxScrew is
    // skipped, which shortens the queue.
    for (const auto& d : boxData) {
        engine::Node* n = GetWorld().GetResources().Instantiate("GameplayComponents/ScrewBox", GetNode());
        auto* box = n ? n->GetComponent<BoxScrew>() : nullptr;
        if (!box) continue;
        n->SetActive(false);
        box->CreateBox(d.shapes, d.screwId);
        boxes.emplace_back(box);
    }
    PrepareBox();
}

// Sets up the first two places without any slide. With boxes A, B, C, A is popped and becomes
// current, and B becomes the waiting box but stays in the deque, leaving [B, C].
void BoxesParent::PrepareBox() {
    if (boxes.empty()) return;
    _currentBox = boxes.front();
    boxes.pop_front();
    if (BoxScrew* c = _currentBox.Get()) {
        c->GetNode()->SetLocalPosition({0, 0, 0});
        c->GetNode()->SetActive(true);
        BindFull(c, true);
    }
    if (!boxes.empty()) {
        _nextBox = boxes.front();
        if (BoxScrew* nb = _nextBox.Get()) {
            nb->GetNode()->SetLocalPosition({preparePos, 0, 0});
            nb->GetNode()->SetActive(true);
            BindFull(nb, false);
        }
    }
}

void BoxesParent::NextBox() {
    GetWorld().GetLog().Log("NextBox");
    GameLogic* logic = GameLogic::gInstance(GetWorld());
    // A missing box leaves its entry in the facts unset, so the rule can tell no box from a box
    // that isn't full.
    nRules::QueueFacts queue;
    if (_currentBox) queue.current = _currentBox->Facts();
    if (_nextBox) queue.next = _nextBox->Facts();
    queue.isBoxMoving = isBoxMoving;
    queue.isExtraBoxUsed = logic && logic->isExtraBoxUsed;
    const auto change = nRules::RoundRules::ChangeWhenABoxFills(queue);
    if (change == nRules::RoundRules::BoxChange::Single) {
        StartCoroutine(CorouNextBox());
        return;
    }
    const bool cf = queue.current && queue.current->isFullBox;
    const bool nf = queue.next && queue.next->isFullBox;
    GetWorld().GetLog().Log(std::string("NextBox 2 ") + (cf ? "True" : "False") + " " +
                            (nf ? "True" : "False"));
    // Any other answer starts nothing: the full box stays in place until a later full report asks
    // again.
    if (change == nRules::RoundRules::BoxChange::Double) StartCoroutine(CorouNextBoxExtra());
}

// The single change: close, wait, slide out, then promote the waiting box. With A current and [B,
// C] queued, it ends with B current, C waiting and [C] queued. When the queue is empty,
// isBoxMoving stays true until CreateBoxes resets it.
engine::Task BoxesParent::CorouNextBox() {
    auto& tweens = GetWorld().GetTweens();
    isBoxMoving = true;
    if (BoxScrew* c = _currentBox.Get()) c->PlayAnimCloseBox();
    co_await engine::WaitForSeconds{kChangeSeconds};
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOX_SLIDE);
    // Fetched again after the wait, since the box may have been destroyed in those 0.65 seconds.
    if (BoxScrew* c = _currentBox.Get())
        tweens.DOLocalMoveX(c->GetNode(), outPos, kChangeSeconds).SetEase(engine::Ease::OutBack);
    if (boxes.empty()) {
        OutOfBox();
        co_return;
    }
    // The head is the box already standing at the waiting place, so it only has to slide from
    // there to 0.
    _currentBox = boxes.front();
    boxes.pop_front();
    engine::Weak<BoxesParent> self(this);
    if (BoxScrew* c = _currentBox.Get()) {
        c->GetNode()->SetActive(true);
        BindFull(c, true);
        tweens.DOLocalMoveX(c->GetNode(), 0, kChangeSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                if (auto* q = self.Get()) {
                    // Cleared before the event, so listeners that ask IsBoxMoving already find the
                    // queue at rest.
                    q->isBoxMoving = false;
                    q->onNewBoxAppear.Invoke();
                }
            });
    }
    BringInWaitingBox();
}

// Names the head of the queue as the waiting box without popping it; the next change takes it from
// there.
void BoxesParent::BringInWaitingBox() {
    // With the queue used up nothing waits: the box last named waiting is now current or gone.
    _nextBox = boxes.empty() ? nullptr : boxes.front();
    BoxScrew* nb = _nextBox.Get();
    if (!nb) return;
    nb->GetNode()->SetActive(true);
    nb->GetNode()->SetLocalPosition({-14, 0, 0});
    GetWorld()
        .GetTweens()
        .DOLocalMoveX(nb->GetNode(), preparePos, kChangeSeconds)
        .SetEase(engine::Ease::OutBack);
    BindFull(nb, false);
}

// Reached from both kinds of change. The round itself ignores a repeated report or holds it back
// during a loss.
void BoxesParent::OutOfBox() {
    GetWorld().GetLog().Log("Out Of Box");
    if (GameLogic* logic = GameLogic::gInstance(GetWorld())) logic->ReportWin();
}

void BoxesParent::ClearBoxes() {
    for (size_t i = GetNode()->GetChildCount(); i-- > 0;) {
        // Their slides end with them: a slide finishing this frame would still report an arrival.
        GetWorld().GetTweens().Kill(GetNode()->GetChild(i));
        GetWorld().Destroy(GetNode()->GetChild(i));
    }
    // The lists are emptied by hand at once, so nothing built right after this can pick up a box
    // of the old level.
    boxes.clear();
    _currentBox = nullptr;
    _nextBox = nullptr;
}

void BoxesParent::OnMoveExtraBox() {
    GameLogic* logic = GameLogic::gInstance(GetWorld());
    if (!logic) return;
    if (logic->isExtraBoxUsed) {
        if (auto* gm = GameManager::Instance(GetWorld())) gm->ShowText(engine::N_("Extra box is used!"));
        return;
    }
    // Set before the slides start, so a second use during the move gets the message instead of
    // shifting the boxes again.
    logic->isExtraBoxUsed = true;
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOOSTER);
    auto& tweens = GetWorld().GetTweens();
    // Both boxes move right by 3.5: at rest the current one goes from 0 to 3.5 and the waiting one
    // from -7 to -3.5, which centres the pair.
    if (BoxScrew* c = _currentBox.Get())
        tweens.DOLocalMoveX(c->GetNode(), c->GetNode()->GetLocalPosition().x + extraPos, 0.5f)
            .SetEase(engine::Ease::OutBack);
    if (BoxScrew* nb = _nextBox.Get()) {
        engine::Weak<BoxesParent> self(this);
        tweens.DOLocalMoveX(nb->GetNode(), nb->GetNode()->GetLocalPosition().x + extraPos, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                auto* q = self.Get();
                auto* row = q ? HoleSlotParent::gInstance(q->GetWorld()) : nullptr;
                // The held screws are offered only after the box has arrived. The coroutine is
                // started on the queue, so the StopAllCoroutines in CreateBoxes ends it too.
                if (q && row) q->StartCoroutine(row->corouMoveExtraBox());
            });
    }
}

// The double change, for the current and the extra box together. With A current and [B, C, D]
// queued, A and B leave, B is popped as finished, C arrives as current, and D waits at the head.
engine::Task BoxesParent::CorouNextBoxExtra() {
    auto& tweens = GetWorld().GetTweens();
    GetWorld().GetLog().Log("CorouNextBoxExtra");
    if (BoxScrew* c = _currentBox.Get()) c->PlayAnimCloseBox();
    if (BoxScrew* nb = _nextBox.Get()) nb->PlayAnimCloseBox();
    co_await engine::WaitForSeconds{kChangeSeconds};
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOX_SLIDE);
    for (BoxScrew* b : {_currentBox.Get(), _nextBox.Get()})
        if (b) tweens.DOLocalMoveX(b->GetNode(), outPos, kChangeSeconds).SetEase(engine::Ease::OutBack);
    if (boxes.empty()) {
        OutOfBox();
        co_return;
    }
    // The next pair starts in normal play: the new waiting box is dimmed again and the extra box
    // can be used once more.
    if (GameLogic* logic = GameLogic::gInstance(GetWorld())) logic->isExtraBoxUsed = false;
    boxes.pop_front();  // the finished waiting box, still at the head
    if (boxes.empty()) {
        OutOfBox();
        co_return;
    }
    engine::Weak<BoxScrew> arriving = boxes.front();
    boxes.pop_front();
    engine::Weak<BoxesParent> self(this);
    if (BoxScrew* a = arriving.Get()) {
        a->GetNode()->SetActive(true);
        a->GetNode()->SetLocalPosition({-10, 0, 0});
        tweens.DOLocalMoveX(a->GetNode(), 0, kChangeSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self, arriving] {
                auto* q = self.Get();
                if (!q || !arriving) return;
                // The arriving box becomes current only at the end of its slide; until then
                // _currentBox still names the finished box.
                q->_currentBox = arriving;
                q->BindFull(arriving.Get(), true);
                q->onNewBoxAppear.Invoke();
            });
    }
    BringInWaitingBox();
}

}  // namespace nGame::nController
