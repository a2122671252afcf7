#include "game/templates/BlockerTemplates.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "game/component/blocker/BombController.h"
#include "game/component/rope/Rope.h"
#include "game/templates/GameplayTemplates.h"

namespace nGame::nTemplates {

using engine::Node;
using engine::SpriteRenderer;

namespace {

constexpr int kOverScrew = Sorting::kScrew + 6;

SpriteRenderer* Piece(Node& body, const char* name) {
    Node* n = body.Find(name);
    return n ? n->GetComponent<SpriteRenderer>() : nullptr;
}

// Each crack state shows its crack over the ice; the third leaves the ice shattered and faint.
std::shared_ptr<const engine::AnimatorController> IceController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 0.1f, true));
        for (int i = 1; i <= 3; ++i) {
            auto clip = std::make_shared<engine::AnimationClip>("IceCrack" + std::to_string(i), 0.25f, false);
            clip->SetSampler([i](Node& body, float t) {
                if (auto* crack = Piece(body, "crack")) {
                    crack->sprite = body.GetWorld()->GetSprites().Get("board/ice_crack" + std::to_string(i));
                    crack->color.a = std::min(1.0f, t / 0.1f);
                }
                const float shake = std::sin(t * 80) * 0.04f * (1 - std::min(1.0f, t / 0.25f));
                body.SetLocalPosition({shake, 0, 0});
                if (auto* block = Piece(body, "block"); block && i == 3) block->color.a = 1 - 0.65f * std::min(1.0f, t / 0.25f);
            });
            c->AddState("IceCrack" + std::to_string(i), clip);
        }
        c->SetDefaultState("Idle");
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ShutterController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto pose = [](bool open) {
            auto clip = std::make_shared<engine::AnimationClip>(open ? "Open" : "Closed", 0.2f, false);
            clip->SetSampler([open](Node& body, float t) {
                const float k = std::min(1.0f, t / 0.2f);
                if (auto* closed = Piece(body, "closed")) closed->color.a = open ? 1 - k : k;
                if (auto* opened = Piece(body, "open")) opened->color.a = open ? k : 1 - k;
            });
            return clip;
        };
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool("on", false);
        c->AddState("Closed", pose(false)).AddState("Open", pose(true)).SetDefaultState("Closed");
        c->AddTransition({"Closed", "Open", {{"on", true}}});
        c->AddTransition({"Open", "Closed", {{"on", false}}});
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> BombController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
        idle->SetSampler([](Node& body, float t) {
            const float s = 1 + 0.03f * std::sin(t * 6.2832f);
            body.SetLocalScale({s, s, 1});
        });
        auto active = std::make_shared<engine::AnimationClip>("Active", 0.4f, true);
        active->SetSampler([](Node& body, float t) {
            const float s = 1 + 0.12f * std::sin(t / 0.4f * 6.2832f);
            body.SetLocalScale({s, s, 1});
        });
        auto exploded = std::make_shared<engine::AnimationClip>("Exploded", 0.5f, false);
        exploded->SetSampler([](Node& body, float t) {
            const float k = std::min(1.0f, t / 0.5f);
            body.SetLocalScale({1 + 0.8f * k, 1 + 0.8f * k, 1});
            for (const char* piece : {"bomb", "band"})
                if (auto* r = Piece(body, piece)) r->color.a = 1 - k;
        });
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", idle).AddState("Active", active).AddState("Exploded", exploded).SetDefaultState("Idle");
        return c;
    }();
    return controller;
}

std::unique_ptr<Node> BuildIceBody(engine::World& world) {
    auto n = Node::Create("IceBody");
    AddSprite(world, n.get(), "block", "board/ice_block", kOverScrew);
    SpriteRenderer* crack = AddSprite(world, n.get(), "crack", "board/ice_crack1", kOverScrew + 1);
    crack->color.a = 0;
    n->AddComponent<engine::Animator>()->SetController(IceController());
    return n;
}

std::unique_ptr<Node> BuildShutterBody(engine::World& world) {
    auto n = Node::Create("ShutterBody");
    AddSprite(world, n.get(), "closed", "board/shutter_closed", kOverScrew);
    AddSprite(world, n.get(), "open", "board/shutter_open", kOverScrew)->color.a = 0;
    n->AddComponent<engine::Animator>()->SetController(ShutterController());
    return n;
}

std::unique_ptr<Node> BuildBombBody(engine::World& world) {
    auto n = Node::Create("BombBody");
    auto* ctrl = n->AddComponent<nGameComponent::nBlocker::BombController>();
    AddSprite(world, n.get(), "bomb", "board/bomb", kOverScrew);
    SpriteRenderer* band = AddSprite(world, n.get(), "band", "board/bomb_band", kOverScrew + 1);
    auto* text = n->CreateChild("counter")->AddComponent<engine::TextRenderer>();
    text->fontSize = 0.42f;
    text->outline = true;
    text->sortingOrder = kOverScrew + 2;
    auto* anim = n->AddComponent<engine::Animator>();
    anim->SetController(BombController());
    ctrl->txtBombCounter = text;
    ctrl->bombColor = {band};
    ctrl->bombAnim = anim;
    return n;
}

std::unique_ptr<Node> BuildRope(engine::World& world) {
    auto n = Node::Create("Rope");
    auto* rope = n->AddComponent<nGameComponent::nRope::Rope>();
    auto* line = n->AddComponent<engine::LineRenderer>();
    line->sprite = world.GetSprites().Get("board/rope");
    line->width = 0.22f;
    line->sortingOrder = Sorting::kScrew - 1;
    rope->point1 = n->CreateChild("point1");
    rope->point2 = n->CreateChild("point2");
    n->SetActive(false);
    return n;
}

}  // namespace

void RegisterBlockerTemplates(engine::World& world) {
    auto& res = world.GetResources();
    res.RegisterPrefab("GameplayComponents/IceBody", BuildIceBody);
    res.RegisterPrefab("GameplayComponents/ShutterBody", BuildShutterBody);
    res.RegisterPrefab("GameplayComponents/BombBody", BuildBombBody);
    res.RegisterPrefab("GameplayComponents/Rope", BuildRope);
}

}  // namespace nGame::nTemplates
