/*
 * Builds the hammer and drill nodes in code and moves them with sampler functions that compute
 * each pose from the clip time. The samplers and event handlers find their targets by child name,
 * so a name in a builder must match the one looked up. Clip events start and stop the particles at
 * the moments the motion changes phase. RegisterBoosterTemplates must run before
 * AttachBoosterVisuals, which creates both objects from the registered names and stores them in
 * the game logic.
 */
#include "game/templates/BoosterTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/controller/GameLogic.h"
#include "game/templates/GameplayTemplates.h"

namespace nGame::nTemplates {

using engine::Node;
using engine::SpriteRenderer;

namespace {

// Base for the draw orders here: the impact ring uses +1, the hammer and drill +2, and the
// particles +3, so the debris covers the tool.
constexpr int kOrder = Sorting::kBoardFx;
// The hammer turns about its grip, which sits up and to the right of the struck point.
constexpr float kHammerScale = 1.6f;
// Both offsets carry the hammer scale, so the head still lands on the struck point if the scale
// changes. At 1.6 the grip sits at about (1.65, 0.61).
constexpr engine::Vec3 kGrip{1.03f * kHammerScale, 0.38f * kHammerScale, 0};
// Angles in degrees about z. The swing goes from 27 back to 8, then through to 147.
constexpr float kRaised = 27, kWoundUp = 8, kStruck = 147;
// The drill is drawn bit down, its tip a little above the new slot.
constexpr engine::Vec3 kDrillBody{-0.32f, 1.3f, 0};
constexpr float kDrillScale = 1.5f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
// Clamps first, so samplers may pass times outside a phase. At t = 0 the wind-up passes (0 - 0.1)
// / 0.5 = -0.2, which becomes 0 and holds the hammer still for the first 0.1 s.
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Gives null when either the node or its renderer is absent. The name may be a path such as
// "swing/hammer".
SpriteRenderer* Sprite(Node& root, const char* name) {
    Node* n = root.Find(name);
    return n ? n->GetComponent<SpriteRenderer>() : nullptr;
}

// Playback on awake is off, so an effect waits for PlayFx, which the animation events call.
engine::ParticleSystem* AddFx(engine::World& world, Node* parent, const char* name, const char* sprite) {
    Node* n = parent->CreateChild(name);
    auto* fx = n->AddComponent<engine::ParticleSystem>();
    fx->sprite = world.GetSprites().Get(sprite);
    fx->playOnAwake = false;
    fx->sortingOrder = kOrder + 3;
    return fx;
}

// The handler holds the root weakly, so an event that arrives after the node is destroyed does
// nothing instead of using a dead pointer.
void OnEvent(engine::Animator* anim, Node* root, const std::string& event,
             std::function<void(Node&)> action) {
    engine::Weak<Node> weak(root);
    anim->SetEventHandler(event, [weak, action] {
        if (Node* r = weak.Get()) action(*r);
    });
}

void PlayFx(Node& root, const char* name, bool play) {
    Node* n = root.Find(name);
    auto* fx = n ? n->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!fx) return;
    if (play)
        fx->Play();
    else
        fx->Stop();
}

// The blow: the hammer appears raised, winds back, strikes at kHammerImpact, recoils and fades.
std::shared_ptr<const engine::AnimatorController> HammerController() {
    // Built once and shared by every hammer. That works because the sampler keeps no state and
    // gets the node to pose as an argument.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto blow = std::make_shared<engine::AnimationClip>("Blow", kHammerSeconds, false);
        blow->SetSampler([](Node& root, float t) {
            float angle;
            if (t < 0.6f)
                angle = Lerp(kRaised, kWoundUp, Smooth((t - 0.1f) / 0.5f));
            else if (t < kHammerImpact) {
                // Squaring k makes the hammer speed up into the blow. At t = 0.7, k is 0.5 and the
                // angle is 8 + 139 * 0.25 = 42.75, well short of halfway.
                const float k = (t - 0.6f) / (kHammerImpact - 0.6f);
                angle = Lerp(kWoundUp, kStruck, k * k);
            } else {
                // Half a sine wave bounces the hammer back 14 degrees, to 133 at 0.925 s, and
                // returns it to 147 at 1.05 s.
                const float k = Clamp01((t - kHammerImpact) / 0.25f);
                angle = kStruck - 14 * std::sin(k * 3.1416f);
            }
            if (Node* swing = root.Find("swing")) {
                swing->SetLocalEulerAngles({0, 0, angle});
                // The hammer pops in from 70% of its size, 1.12, to the full 1.6 within 0.15 s.
                const float s = kHammerScale * (0.7f + 0.3f * Smooth(t / 0.15f));
                swing->SetLocalScale({s, s, 1});
            }
            if (auto* hammer = Sprite(root, "swing/hammer"))
                hammer->color.a = Smooth(t / 0.12f) * (1 - Smooth((t - 1.0f) / 0.3f));
            if (auto* ring = Sprite(root, "impact")) {
                // The ring grows from 0.4 to 2.0 while it fades, and is gone 0.35 s after the
                // impact. Before the impact its alpha is held at 0.
                const float k = Clamp01((t - kHammerImpact) / 0.35f);
                ring->GetNode()->SetLocalScale({0.4f + 1.6f * k, 0.4f + 1.6f * k, 1});
                ring->color.a = t < kHammerImpact ? 0 : 1 - k;
            }
        });
        // Uses the same constant as the sampler, so the shards fly just as the swing reaches its
        // end angle.
        blow->AddEvent(kHammerImpact, "Impact");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Blow", blow).SetDefaultState("Blow");
        return c;
    }();
    return controller;
}

// The drill drops in, bores for 0.8 s throwing dust, then lifts away as the new slot opens at 1 s.
std::shared_ptr<const engine::AnimatorController> DrillController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto bore = std::make_shared<engine::AnimationClip>("Drill", 1.5f, false);
        bore->SetSampler([](Node& root, float t) {
            Node* body = root.Find("body");
            auto* r = Sprite(root, "body");
            if (!body || !r) return;
            float y = kDrillBody.y, x = kDrillBody.x, a = 1;
            // The phases join without a jump in height: the drill comes down from 1.9 to 1.3,
            // sinks to 1.16 while boring, then rises to 1.76. A change to one phase's end value
            // needs the same change in the next.
            if (t < 0.2f) {
                y += 0.6f * (1 - Smooth(t / 0.2f));
                a = Smooth(t / 0.15f);
            } else if (t < 1.0f) {
                // A fast sideways shake of at most 0.035 units, about 22 times a second.
                x += 0.035f * std::sin(t * 140);
                y -= 0.14f * Smooth((t - 0.2f) / 0.8f);
            } else {
                y += -0.14f + 0.6f * Smooth((t - 1.0f) / 0.5f);
                a = 1 - Smooth((t - 1.1f) / 0.4f);
            }
            body->SetLocalPosition({x, y, 0});
            r->color.a = a;
        });
        // These times are the phase limits in the sampler above. Move them together, or the dust
        // will not match the boring.
        bore->AddEvent(0.2f, "Bore").AddEvent(1.0f, "Hole");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Drill", bore).SetDefaultState("Drill");
        return c;
    }();
    return controller;
}

std::unique_ptr<Node> BuildHammer(engine::World& world) {
    auto n = Node::Create("Hammer");
    SpriteRenderer* ring = AddSprite(world, n.get(), "impact", "board/fx_impact", kOrder + 1);
    ring->color.a = 0;
    Node* swing = n->CreateChild("swing");
    // The pivot node stands at the grip and the sprite hangs under it, so turning the pivot swings
    // the head around the grip.
    swing->SetLocalPosition(kGrip);
    AddSprite(world, swing, "hammer", "board/hammer", kOrder + 2)->color.a = 0;
    // Glass shards and dust of the broken bar; the game tints them in the bar's colour.
    engine::ParticleSystem* shards = AddFx(world, n.get(), "shards", "board/fx_glass_shard");
    shards->burstCount = 26;
    shards->startSpeed = {3, 7.5f};
    shards->startSize = {0.18f, 0.42f};
    shards->startLifetime = {0.55f, 1.0f};
    shards->gravity = {0, -14};
    shards->spawnRadius = 0.6f;
    engine::ParticleSystem* dust = AddFx(world, n.get(), "dust", "board/fx_spark");
    dust->burstCount = 14;
    dust->startSpeed = {1, 3};
    dust->startSize = {0.2f, 0.5f};
    dust->startLifetime = {0.3f, 0.6f};
    dust->gravity = {0, -2};
    dust->spawnRadius = 0.4f;
    auto* anim = n->AddComponent<engine::Animator>();
    anim->SetController(HammerController());
    // Handlers are set on this animator and not in the shared controller, since they belong to one
    // hammer.
    OnEvent(anim, n.get(), "Impact", [](Node& root) {
        PlayFx(root, "shards", true);
        PlayFx(root, "dust", true);
    });
    // Stays inactive so nothing plays until the game switches it on.
    n->SetActive(false);
    return n;
}

std::unique_ptr<Node> BuildDrill(engine::World& world) {
    auto n = Node::Create("Drill");
    SpriteRenderer* body = AddSprite(world, n.get(), "body", "board/drill", kOrder + 2);
    body->GetNode()->SetLocalPosition(kDrillBody);
    body->GetNode()->SetLocalEulerAngles({0, 0, -90});
    body->GetNode()->SetLocalScale({kDrillScale, kDrillScale, 1});
    body->color.a = 0;
    engine::ParticleSystem* dust = AddFx(world, n.get(), "dust", "board/fx_smoke");
    dust->startColor = engine::Color(0.75f, 0.7f, 0.62f, 0.8f);
    // No burst, just a steady stream: 28 a second over the 0.8 s of boring is about 22 puffs. It
    // loops, so the "Hole" event has to stop it.
    dust->burstCount = 0;
    dust->emissionRate = 28;
    dust->duration = 0.8f;
    dust->loop = true;
    dust->startSpeed = {0.6f, 1.8f};
    dust->startSize = {0.15f, 0.35f};
    dust->startLifetime = {0.35f, 0.6f};
    dust->gravity = {0, -1.5f};
    dust->sizeOverLifeEnd = 1.6f;
    dust->spawnRadius = 0.2f;
    engine::ParticleSystem* sparks = AddFx(world, n.get(), "sparks", "board/fx_spark");
    sparks->startColor = engine::Color(1, 0.9f, 0.55f, 1);
    sparks->burstCount = 16;
    sparks->startSpeed = {2, 4.5f};
    sparks->startSize = {0.15f, 0.35f};
    sparks->startLifetime = {0.3f, 0.55f};
    sparks->gravity = {0, -6};
    sparks->spawnRadius = 0.3f;
    auto* anim = n->AddComponent<engine::Animator>();
    anim->SetController(DrillController());
    OnEvent(anim, n.get(), "Bore", [](Node& root) { PlayFx(root, "dust", true); });
    OnEvent(anim, n.get(), "Hole", [](Node& root) {
        PlayFx(root, "dust", false);
        PlayFx(root, "sparks", true);
    });
    n->SetActive(false);
    return n;
}

}  // namespace

void RegisterBoosterTemplates(engine::World& world) {
    auto& res = world.GetResources();
    res.RegisterPrefab("GameplayComponents/Hammer", BuildHammer);
    res.RegisterPrefab("GameplayComponents/Drill", BuildDrill);
}

// The effect list is cleared first, so a repeated call leaves no pointers to an earlier hammer. If
// the hammer could not be created, the list stays empty.
void AttachBoosterVisuals(engine::World& world, nController::GameLogic& logic) {
    auto& res = world.GetResources();
    logic.goHammer = res.Instantiate("GameplayComponents/Hammer");
    logic.goDrill = res.Instantiate("GameplayComponents/Drill");
    logic.fxHammerBreak.clear();
    if (logic.goHammer)
        for (const char* fx : {"shards", "dust"})
            if (Node* n = logic.goHammer->Find(fx))
                logic.fxHammerBreak.push_back(n->GetComponent<engine::ParticleSystem>());
}

}  // namespace nGame::nTemplates
