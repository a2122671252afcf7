/*
 * Builds the ice, shutter, bomb and rope nodes in code and registers their builders as prefabs
 * under fixed paths. The ice, shutter and bomb are sets of named child parts moved by an Animator,
 * whose clips are functions of clip time. Those functions find the parts by name, so the names in
 * a builder and in its clips must match; a part that is not found is skipped. Controllers are
 * built on first use and shared by the bodies of their kind, so a sampler must not keep state
 * about one body. Particle bursts are started by clip events.
 */
#include "game/templates/BlockerTemplates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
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

// Base draw order of the blockers, six above the screw; the parts of each body stack from here by
// small offsets.
constexpr int kOverScrew = Sorting::kScrew + 6;
// Louvre centres of the shutter, top to bottom, in world units from the screw.
constexpr float kSlatY[4] = {0.3225f, 0.1075f, -0.1075f, -0.3225f};
// How far a louvre turns edge-on when the shutter is open (its drawn height).
constexpr float kSlatOpen = 0.16f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
// Eases in and out: 0.25 gives about 0.16 and 0.5 gives 0.5. Input outside 0 to 1 is held at the
// ends, so callers may pass a time that has not started yet or has run over.
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

SpriteRenderer* Piece(Node& body, const char* name) {
    Node* n = body.Find(name);
    return n ? n->GetComponent<SpriteRenderer>() : nullptr;
}

engine::ParticleSystem* Fx(Node& body, const char* name) {
    Node* n = body.Find(name);
    return n ? n->GetComponent<engine::ParticleSystem>() : nullptr;
}

// Plays the named effects under `body` whenever the body's animator crosses the event of that name.
void PlayOnEvent(engine::Animator* anim, Node* body, const std::string& event, std::vector<const char*> fx) {
    // The animator keeps this handler, so it holds the body weakly and looks the effects up again
    // at each event. The names are stored as bare pointers, so they must be string literals or
    // otherwise outlive the handler.
    engine::Weak<Node> weak(body);
    anim->SetEventHandler(event, [weak, fx] {
        if (Node* b = weak.Get())
            for (const char* name : fx)
                if (auto* p = Fx(*b, name)) p->Play();
    });
}

engine::ParticleSystem* AddBurst(engine::World& world, Node* parent, const char* name, const char* sprite,
                                 int order) {
    Node* n = parent->CreateChild(name);
    auto* fx = n->AddComponent<engine::ParticleSystem>();
    fx->sprite = world.GetSprites().Get(sprite);
    fx->playOnAwake = false;
    fx->sortingOrder = order;
    return fx;
}

// Each crack state shows its crack over the ice with a few chips flying off; the third shatters the
// ice, leaving it faint.
std::shared_ptr<const engine::AnimatorController> IceController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 0.1f, true));
        // One state for each of the three cracks, named IceCrack1 to IceCrack3; i is captured by
        // value because the sampler outlives the loop.
        for (int i = 1; i <= 3; ++i) {
            auto clip = std::make_shared<engine::AnimationClip>("IceCrack" + std::to_string(i), 0.3f, false);
            clip->SetSampler([i](Node& body, float t) {
                if (auto* crack = Piece(body, "crack")) {
                    crack->sprite = body.GetWorld()->GetSprites().Get("board/ice_crack" + std::to_string(i));
                    crack->color.a = Clamp01(t / 0.08f);
                }
                // The swing of at most 0.05 dies down to zero at 0.3 s, so the body ends at its
                // own origin and not off to one side.
                const float shake = std::sin(t * 90) * 0.05f * (1 - Clamp01(t / 0.3f));
                body.SetLocalPosition({shake, 0, 0});
                // Half a sine wave over 0.2 s: the scale peaks at 1.08 at 0.1 s and is back to 1
                // for the rest of the clip.
                const float punch = 1 + 0.08f * std::sin(Clamp01(t / 0.2f) * 3.1416f);
                body.SetLocalScale({punch, punch, 1});
                if (auto* block = Piece(body, "block"); block && i == 3)
                    block->color.a = 1 - 0.65f * Smooth(t / 0.3f);
            });
            clip->AddEvent(0, i == 3 ? "Shatter" : "Chips");
            c->AddState("IceCrack" + std::to_string(i), clip);
        }
        c->SetDefaultState("Idle");
        return c;
    }();
    return controller;
}

// The louvres turn edge-on to open and back flat to close, darkening as they turn.
std::shared_ptr<const engine::AnimatorController> ShutterController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto pose = [](bool open) {
            auto clip = std::make_shared<engine::AnimationClip>(open ? "Open" : "Closed", 0.28f, false);
            clip->SetSampler([open](Node& body, float t) {
                const float k = Smooth(t / 0.28f);
                // Both clips share one sampler and only swap the ends: opening runs the height
                // from 1 to 0.16, closing from 0.16 to 1.
                const float from = open ? 1 : kSlatOpen, to = open ? kSlatOpen : 1;
                const float h = from + (to - from) * k;
                // Maps the height onto brightness: 1 when flat, 0.72 when edge-on, and 0.86
                // halfway, at a height of 0.58.
                const float shade = 0.72f + 0.28f * (h - kSlatOpen) / (1 - kSlatOpen);
                for (int s = 0; s < 4; ++s)
                    if (auto* slat = Piece(body, ("slat" + std::to_string(s)).c_str())) {
                        slat->GetNode()->SetLocalScale({1, h, 1});
                        slat->color = engine::Color(shade, shade, shade, 1);
                    }
            });
            return clip;
        };
        auto c = std::make_shared<engine::AnimatorController>();
        // The one input of this controller: true opens the louvres and false closes them, through
        // the two transitions below.
        c->AddBool("on", false);
        c->AddState("Closed", pose(false)).AddState("Open", pose(true)).SetDefaultState("Closed");
        c->AddTransition({"Closed", "Open", {{"on", true}}});
        c->AddTransition({"Open", "Closed", {{"on", false}}});
        return c;
    }();
    return controller;
}

// Idle breathes; Active (one move left) throbs and flashes its counter red; Exploded flashes, throws
// sparks and smoke, and leaves a scorch mark.
std::shared_ptr<const engine::AnimatorController> BombAnimController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto counter = [](Node& body) {
            Node* n = body.Find("counter");
            return n ? n->GetComponent<engine::TextRenderer>() : nullptr;
        };
        auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
        idle->SetSampler([counter](Node& body, float t) {
            // One full sine in the 1 s clip, so the loop joins without a jump; the scale stays
            // between 0.97 and 1.03.
            const float s = 1 + 0.03f * std::sin(t * 6.2832f);
            body.SetLocalScale({s, s, 1});
            // Set on each sample, which clears a red left over from Active.
            if (auto* text = counter(body)) text->color = engine::Color::White();
        });
        auto active = std::make_shared<engine::AnimationClip>("Active", 0.4f, true);
        // One beat lasts 0.4 s: in the first half the bomb swells to 1.12 with a red counter, in
        // the second it shrinks to 0.88 with a white one.
        active->SetSampler([counter](Node& body, float t) {
            const float wave = std::sin(t / 0.4f * 6.2832f);
            const float s = 1 + 0.12f * wave;
            body.SetLocalScale({s, s, 1});
            if (auto* text = counter(body))
                text->color = wave > 0 ? engine::Color(1, 0.25f, 0.2f, 1) : engine::Color::White();
        });
        auto exploded = std::make_shared<engine::AnimationClip>("Exploded", 0.7f, false);
        exploded->SetSampler([counter](Node& body, float t) {
            const float k = Clamp01(t / 0.35f);
            // Idle and Active scale the whole body, so a pulse cut short would otherwise stay and
            // distort the blast.
            body.SetLocalScale({1, 1, 1});
            for (const char* piece : {"bomb", "band"})
                if (auto* r = Piece(body, piece)) {
                    // Bomb and band grow to 1.6 while fading, and are gone at 0.35 s, half the
                    // clip.
                    r->GetNode()->SetLocalScale({1 + 0.6f * k, 1 + 0.6f * k, 1});
                    r->color.a = 1 - k;
                }
            if (auto* flash = Piece(body, "flash")) {
                // The flash grows from 0.4 to 2 in 0.12 s at full alpha, then fades out by 0.47 s.
                const float f = Clamp01(t / 0.12f);
                flash->GetNode()->SetLocalScale({0.4f + 1.6f * f, 0.4f + 1.6f * f, 1});
                flash->color.a = t < 0.12f ? 1 : 1 - Clamp01((t - 0.12f) / 0.35f);
            }
            // The argument is negative until 0.15 s, which Smooth holds at 0; the mark reaches
            // full alpha at 0.55 s and keeps it to the end of the clip.
            if (auto* scorch = Piece(body, "scorch")) scorch->color.a = Smooth((t - 0.15f) / 0.4f);
            if (auto* text = counter(body)) text->color.a = 1 - k;
        });
        exploded->AddEvent(0, "Blast");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", idle)
            .AddState("Active", active)
            .AddState("Exploded", exploded)
            .SetDefaultState("Idle");
        return c;
    }();
    return controller;
}

std::unique_ptr<Node> BuildIceBody(engine::World& world) {
    auto n = Node::Create("IceBody");
    AddSprite(world, n.get(), "block", "board/ice_block", kOverScrew);
    SpriteRenderer* crack = AddSprite(world, n.get(), "crack", "board/ice_crack1", kOverScrew + 1);
    // The crack stays hidden until a crack clip raises its alpha; the Idle clip has no sampler and
    // leaves it alone.
    crack->color.a = 0;
    const engine::Color ice(0.78f, 0.93f, 1, 1);
    engine::ParticleSystem* chips = AddBurst(world, n.get(), "chips", "board/fx_glass_shard", kOverScrew + 2);
    chips->startColor = ice;
    chips->burstCount = 6;
    chips->startSpeed = {1.5f, 3};
    chips->startSize = {0.08f, 0.16f};
    chips->startLifetime = {0.3f, 0.5f};
    chips->spawnRadius = 0.35f;
    // Shares the sprite of the chips but throws 18 shards instead of 6, larger and faster, with
    // gravity pulling them down.
    engine::ParticleSystem* shatter =
        AddBurst(world, n.get(), "shatter", "board/fx_glass_shard", kOverScrew + 2);
    shatter->startColor = ice;
    shatter->burstCount = 18;
    shatter->startSpeed = {2, 5};
    shatter->startSize = {0.12f, 0.28f};
    shatter->startLifetime = {0.45f, 0.8f};
    shatter->gravity = {0, -12};
    shatter->spawnRadius = 0.45f;
    auto* anim = n->AddComponent<engine::Animator>();
    anim->SetController(IceController());
    PlayOnEvent(anim, n.get(), "Chips", {"chips"});
    PlayOnEvent(anim, n.get(), "Shatter", {"shatter"});
    return n;
}

std::unique_ptr<Node> BuildShutterBody(engine::World& world) {
    auto n = Node::Create("ShutterBody");
    for (int s = 0; s < 4; ++s)
        AddSprite(world, n.get(), "slat" + std::to_string(s), "board/shutter_slat", kOverScrew)
            ->GetNode()
            ->SetLocalPosition({0, kSlatY[s], 0});
    AddSprite(world, n.get(), "frame", "board/shutter_frame", kOverScrew + 1);
    n->AddComponent<engine::Animator>()->SetController(ShutterController());
    return n;
}

std::unique_ptr<Node> BuildBombBody(engine::World& world) {
    auto n = Node::Create("BombBody");
    auto* ctrl = n->AddComponent<nGameComponent::nBlocker::BombController>();
    // Scorch and flash start invisible, and of the clips only Exploded raises their alpha. The
    // scorch lies below the bomb, so it comes into view as the bomb fades.
    AddSprite(world, n.get(), "scorch", "board/bomb_scorch", kOverScrew - 1)->color.a = 0;
    AddSprite(world, n.get(), "bomb", "board/bomb", kOverScrew);
    SpriteRenderer* band = AddSprite(world, n.get(), "band", "board/bomb_band", kOverScrew + 1);
    auto* text = n->CreateChild("counter")->AddComponent<engine::TextRenderer>();
    text->fontSize = 0.5f;  // 12 pixels and more wherever a bomb level is framed
    text->outline = true;
    text->sortingOrder = kOverScrew + 2;
    AddSprite(world, n.get(), "flash", "board/fx_blast", kOverScrew + 3)->color.a = 0;
    engine::ParticleSystem* sparks = AddBurst(world, n.get(), "sparks", "board/fx_spark", kOverScrew + 4);
    sparks->startColor = engine::Color(1, 0.78f, 0.3f, 1);
    sparks->burstCount = 24;
    sparks->startSpeed = {3, 7};
    sparks->startSize = {0.2f, 0.45f};
    sparks->startLifetime = {0.35f, 0.7f};
    sparks->gravity = {0, -4};
    engine::ParticleSystem* smoke = AddBurst(world, n.get(), "smoke", "board/fx_smoke", kOverScrew + 3);
    smoke->startColor = engine::Color(0.35f, 0.33f, 0.32f, 0.8f);
    smoke->burstCount = 10;
    smoke->startSpeed = {0.4f, 1.4f};
    smoke->startSize = {0.5f, 0.9f};
    smoke->startLifetime = {0.8f, 1.3f};
    smoke->gravity = {0, 1.2f};
    smoke->sizeOverLifeEnd = 1.8f;
    smoke->spawnRadius = 0.3f;
    auto* anim = n->AddComponent<engine::Animator>();
    anim->SetController(BombAnimController());
    PlayOnEvent(anim, n.get(), "Blast", {"sparks", "smoke"});
    // The controller is wired last, once the parts it points to exist; they belong to the same
    // node tree, not to the controller.
    ctrl->txtBombCounter = text;
    ctrl->bombColor = {band};
    ctrl->bombAnim = anim;
    return n;
}

// The rope is drawn as one line between its ends; it also carries the pieces it falls apart into,
// welded end to end, which stay hidden until it breaks.
std::unique_ptr<Node> BuildRope(engine::World& world) {
    constexpr int kPieces = 4;
    constexpr float kWidth = 0.22f;
    auto n = Node::Create("Rope");
    auto* rope = n->AddComponent<nGameComponent::nRope::Rope>();
    auto* line = n->AddComponent<engine::LineRenderer>();
    line->sprite = world.GetSprites().Get("board/rope");
    line->width = kWidth;
    line->sortingOrder = Sorting::kScrew - 1;
    rope->point1 = n->CreateChild("point1");
    rope->point2 = n->CreateChild("point2");
    rope->fallSortingOrder = Sorting::kBoardFx;
    // The body of the piece before, null for the first one, so four pieces get three welds:
    // _joint2Ds[0] ties piece1 to piece0.
    engine::Rigidbody2D* previous = nullptr;
    for (int i = 0; i < kPieces; ++i) {
        SpriteRenderer* r =
            AddSprite(world, n.get(), "piece" + std::to_string(i), "board/rope", Sorting::kScrew - 1);
        r->drawMode = engine::SpriteDrawMode::Sliced;
        r->size = {kWidth * 2, kWidth};
        // Hidden here and made kinematic below: gravity does not move a kinematic body, so the
        // pieces do not drop away while the line still stands for the rope.
        r->SetEnabled(false);
        auto* body = r->GetNode()->AddComponent<engine::Rigidbody2D>();
        body->SetKinematic(true);
        // A trigger gives the piece its mass; it touches nothing and no query looks at its layer.
        auto* mass = r->GetNode()->AddComponent<engine::CircleCollider2D>();
        mass->SetRadius(0.1f);
        mass->SetTrigger(true);
        body->SetAngularDamping(0.5f);
        rope->pieces.emplace_back(body);
        if (previous) {
            auto* weld = r->GetNode()->AddComponent<engine::FixedJoint2D>();
            weld->SetConnectedBody(previous);
            rope->_joint2Ds.emplace_back(weld);
        }
        previous = body;
    }
    // The rope is handed over inactive, so whoever makes one has to activate it before it shows.
    n->SetActive(false);
    return n;
}

}  // namespace

// Has to run before these paths are first asked for. The builders are passed as functions, and
// each call to one makes a new node tree owned by its caller.
void RegisterBlockerTemplates(engine::World& world) {
    auto& res = world.GetResources();
    res.RegisterPrefab("GameplayComponents/IceBody", BuildIceBody);
    res.RegisterPrefab("GameplayComponents/ShutterBody", BuildShutterBody);
    res.RegisterPrefab("GameplayComponents/BombBody", BuildBombBody);
    res.RegisterPrefab("GameplayComponents/Rope", BuildRope);
}

}  // namespace nGame::nTemplates
