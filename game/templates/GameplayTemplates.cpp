/*
 * Builds the gameplay objects as node trees in code: bar hole, holding slot, box slot, box, screw
 * and bar. The first four are registered as named prefabs, while BuildScrew and BuildBar are
 * called directly when a level is put together. The larger builders also store pointers to the
 * child nodes in the component on the root. Two animator controllers are made once and shared;
 * their clips pose whichever node they are given and find its parts by child name and order.
 */
#include "game/templates/GameplayTemplates.h"

#include <cmath>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "game/component/bar/Bar.h"
#include "game/component/bar/BarData.h"
#include "game/component/bar/BarHole.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/config/LayerMaskManager.h"
#include "game/templates/BlockerTemplates.h"
#include "game/templates/BoosterTemplates.h"

namespace nGame::nTemplates {

using engine::Node;
using engine::SpriteRenderer;
using engine::Vec3;

SpriteRenderer* AddSprite(engine::World& world, Node* parent, const std::string& name,
                          const std::string& sprite, int order, engine::Color color) {
    Node* n = parent->CreateChild(name);
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sprite = world.GetSprites().Get(sprite);
    r->sortingOrder = order;
    r->color = color;
    return r;
}

namespace {

// Eases a progress from 0 to 1 so motion starts and stops gently: 0.25 gives 0.0625 * 2.5 = 0.156,
// and 0.5 gives 0.5. It does not clamp, so callers cap the input at 1.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// The screw lifts, grows a little and spins out of its hole; screwing in is the same backwards.
void PoseScrew(Node& screw, float lift) {
    // The first child is taken as the body, so blocker bodies must be added after it. The root is
    // left alone, which keeps the screw's position and collider still while the pieces move.
    Node* body = screw.GetChildCount() > 0 ? screw.GetChild(0) : nullptr;
    if (!body) return;
    const float s = 1 + 0.16f * lift;
    body->SetLocalPosition({0, 0.2f * lift, 0});
    body->SetLocalScale({s, s, 1});
    // A screw out of its hole is posed every frame: its parts are found in one pass over the body's
    // children (the first of each name, as Find would take).
    using namespace std::string_view_literals;
    Node *head = nullptr, *pattern = nullptr, *thread = nullptr, *shadow = nullptr;
    // Counts down to end the search early: with BuildScrew's order of shadow, thread, head,
    // pattern, shine, the loop stops after four children and never looks at the shine.
    int missing = 4;
    for (size_t i = 0; i < body->GetChildCount() && missing > 0; ++i) {
        Node* part = body->GetChild(i);
        const std::string_view name = part->GetName();
        Node** slot = name == "head"sv      ? &head
                      : name == "pattern"sv ? &pattern
                      : name == "thread"sv  ? &thread
                      : name == "shadow"sv  ? &shadow
                                            : nullptr;
        if (slot && !*slot) {
            *slot = part;
            --missing;
        }
    }
    // Head and pattern turn by the same angle so they stay fixed to each other. The shine is not
    // turned, so the highlight keeps its place.
    if (head) head->SetLocalEulerAngles({0, 0, -300 * lift});
    if (pattern) pattern->SetLocalEulerAngles({0, 0, -300 * lift});
    if (thread) {
        // Near zero lift the thread is switched off instead of drawn as a sliver; above that its
        // height follows the lift, so 0.5 shows it at half length.
        thread->SetActive(lift > 0.02f);
        thread->SetLocalScale({1, lift, 1});
    }
    // At lift 0 this gives the resting offset (0, -0.06) that BuildScrew sets, so the first posed
    // frame does not jump; at lift 1 the shadow lies at (0.05, -0.28).
    if (shadow) shadow->SetLocalPosition({0.05f * lift, -0.06f - 0.22f * lift, 0});
}

std::shared_ptr<const engine::AnimatorController> ScrewController() {
    // Built on first use and shared between screws: the samplers capture nothing and work only on
    // the node passed in.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("Idle", 0.1f, true);
        auto out = std::make_shared<engine::AnimationClip>("Unscrew", 0.25f, false);
        // Only PoseScrew writes a screw's pose, so an ended clip need not pose it again each frame.
        out->SetSampler([](Node& n, float t) { PoseScrew(n, Smooth(std::min(1.0f, t / 0.25f))); });
        out->SetHeldAtEnd(true);
        // The end event sits at the clip's length, 0.25, which is also the sampler's divisor. A
        // new duration has to go into all three places.
        out->AddEvent(0.0f, "Unscrewing");
        out->AddEvent(0.25f, "AnimEventOutDone");
        auto in = std::make_shared<engine::AnimationClip>("ScrewIn", 0.2f, false);
        in->SetSampler([](Node& n, float t) { PoseScrew(n, 1 - Smooth(std::min(1.0f, t / 0.2f))); });
        in->SetHeldAtEnd(true);
        in->AddEvent(0.2f, "AnimEventInDone");
        auto c = std::make_shared<engine::AnimatorController>();
        // IsIn starts true, so a new screw rests in Idle until the flag is cleared. No transition
        // leads back to Idle; the held end of ScrewIn is the same resting pose.
        c->AddBool("IsIn", true);
        c->AddState("Idle", idle).AddState("Out", out).AddState("In", in).SetDefaultState("Idle");
        c->AddTransition({"Idle", "Out", {{"IsIn", false}}});
        c->AddTransition({"In", "Out", {{"IsIn", false}}});
        c->AddTransition({"Out", "In", {{"IsIn", true}}});
        return c;
    }();
    return controller;
}

// The lid drops onto a full box and settles with a little squash.
std::shared_ptr<const engine::AnimatorController> BoxController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto close = std::make_shared<engine::AnimationClip>("Close", 0.45f, false);
        close->SetSampler([](Node& box, float t) {
            // The fall takes the first 0.3 seconds. At t = 0.15, k is 0.5: the lid is halfway
            // down, at y 1.1, and already fully opaque.
            const float k = std::min(1.0f, t / 0.3f);
            if (Node* lid = box.Find("lid")) {
                lid->SetActive(true);
                lid->SetLocalPosition({0, 1.6f - 1.0f * Smooth(k), 0});
                if (auto* r = lid->GetComponent<SpriteRenderer>()) r->color.a = std::min(1.0f, k * 2);
            }
            // Half a sine wave over the last 0.15 seconds: at t = 0.375 the box is 1.06 wide and
            // 0.94 high, and at 0.45 it is back to 1. Any other scale on the box root is
            // overwritten.
            const float squash = t > 0.3f ? std::sin((t - 0.3f) / 0.15f * 3.14159f) * 0.06f : 0;
            box.SetLocalScale({1 + squash, 1 - squash, 1});
        });
        close->AddEvent(0.3f, "LidDown");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Close", close).SetDefaultState("Close");
        return c;
    }();
    return controller;
}

std::unique_ptr<Node> BuildBarHole(engine::World& world) {
    auto n = Node::Create("BarHole");
    n->AddComponent<nGameComponent::nBar::BarHole>();
    AddSprite(world, n.get(), "visual", "board/hole", Sorting::kHole);
    return n;
}

std::unique_ptr<Node> BuildHoleSlot(engine::World& world) {
    auto n = Node::Create("HoleSlot");
    n->AddComponent<nGameComponent::nHole::HoleSlot>();
    AddSprite(world, n.get(), "visual", "board/slot", 0);
    return n;
}

// Orders 3 to 5 fit between the box strip at 2 and the lid at 20, so a closing lid covers the
// slots with their markers.
std::unique_ptr<Node> BuildHoleSlotBox(engine::World& world) {
    auto n = Node::Create("HoleSlotBox");
    auto* slot = n->AddComponent<nGameComponent::nHole::HoleSlotBox>();
    AddSprite(world, n.get(), "visual", "board/box_slot", 3);
    slot->_rendererShape = AddSprite(world, n.get(), "marker", "board/marker_star", 4);
    // Where the landed screw shows its own symbol, so the two meet.
    slot->_symbol = {n.get(), 5, {0.22f, -0.22f, 0}, 0.5f};
    return n;
}

std::unique_ptr<Node> BuildScrewBox(engine::World& world) {
    auto n = Node::Create("ScrewBox");
    auto* box = n->AddComponent<nGameComponent::nScrewBox::BoxScrew>();
    auto body = std::make_shared<engine::Material>("BoxBody");
    body->layers = {
        {"board/box_layer1", "_Color1"}, {"board/box_layer2", "_Color2"}, {"board/box_layer3", "_Color3"}};
    SpriteRenderer* bodyR = AddSprite(world, n.get(), "body", "board/box_layer1", 0);
    bodyR->drawMode = engine::SpriteDrawMode::Sliced;
    bodyR->SetSharedMaterial(body);
    SpriteRenderer* strip = AddSprite(world, n.get(), "strip", "board/box_strip", 2);
    strip->drawMode = engine::SpriteDrawMode::Sliced;
    // Strip and holes carry the same -0.12 offset, which keeps the slots centred on the strip;
    // move them together.
    strip->GetNode()->SetLocalPosition({0, -0.12f, 0});
    Node* holes = n->CreateChild("holes");
    holes->SetLocalPosition({0, -0.12f, 0});
    auto lidMat = std::make_shared<engine::Material>("BoxLid");
    lidMat->layers = {{"", "_Color2"}};
    SpriteRenderer* lid = AddSprite(world, n.get(), "lid", "board/box_lid", 20);
    lid->drawMode = engine::SpriteDrawMode::Sliced;
    lid->SetSharedMaterial(lidMat);
    lid->GetNode()->SetActive(false);
    Node* fxNode = n->CreateChild("fx_complete_box");
    auto* fx = fxNode->AddComponent<engine::ParticleSystem>();
    fx->sprite = world.GetSprites().Get("board/fx_spark");
    fx->burstCount = 26;
    fx->startSpeed = {3, 7};
    fx->startSize = {0.25f, 0.5f};
    fx->startLifetime = {0.5f, 0.9f};
    fx->gravity = {0, -6};
    fx->spawnRadius = 1.2f;
    fx->playOnAwake = false;
    fx->sortingOrder = 30;
    fxNode->SetActive(false);
    auto* anim = n->AddComponent<engine::Animator>();
    anim->SetController(BoxController());
    // Close is the controller's default state, so an enabled animator would start shutting the box
    // at once.
    anim->SetEnabled(false);
    box->holeParent = holes;
    box->renders = {bodyR, lid};
    box->renderHoleBox = strip;
    box->_animator = anim;
    box->fx_complete_box = fx;
    // Said in words, not only by the dimming: this box is not the one that takes screws yet.
    Node* tagNode = n->CreateChild("next_tag");
    tagNode->SetLocalPosition({0, -1.02f, 0});
    auto* tag = tagNode->AddComponent<engine::TextRenderer>();
    tag->text = engine::Tr(world, "NEXT");
    tag->fontSize = 0.56f;
    tag->color = engine::Color(1.0f, 0.84f, 0.25f, 1);
    tag->outline = true;
    tag->outlineColor = engine::Color(0.10f, 0.08f, 0.16f, 1);
    tag->outlineWidth = 0.06f;
    tag->sortingOrder = 22;
    tagNode->SetActive(false);
    box->nextTag = tagNode;
    box->symbol = {n.get(), 21, {0, 0, 0}, 0.8f};  // placed on the body's corner by CreateBox
    return n;
}

}  // namespace

std::shared_ptr<engine::Material> BarMaterial(engine::World& world) {
    struct Shared {
        std::shared_ptr<engine::Material> material;
    };
    // The slot is keyed by this local type and returned by reference, so the next call finds the
    // material stored below. Bars of one world share it: changing it changes them all.
    auto& shared = world.Slot<Shared>().material;
    if (!shared) {
        shared = std::make_shared<engine::Material>("BarGlass");
        shared->multipliesColor = false;
    }
    return shared;
}

std::unique_ptr<Node> BuildScrew(engine::World& world) {
    auto n = Node::Create("Screw");
    n->SetLayer(nConfig::LayerMaskManager::SCREW_LAYER);
    auto* screw = n->AddComponent<nGameComponent::nScrew::Screw>();
    // Must stay the root's first child, and the part names below must stay as they are: PoseScrew
    // finds the pieces by them.
    Node* body = n->CreateChild("body");
    AddSprite(world, body, "shadow", "board/screw_shadow", Sorting::kScrew, engine::Color(1, 1, 1, 0.9f))
        ->GetNode()
        ->SetLocalPosition({0, -0.06f, 0});
    SpriteRenderer* thread = AddSprite(world, body, "thread", "board/screw_thread", Sorting::kScrew + 1);
    thread->GetNode()->SetActive(false);
    SpriteRenderer* head = AddSprite(world, body, "head", "board/screw_head", Sorting::kScrew + 2);
    SpriteRenderer* pattern =
        AddSprite(world, body, "pattern", "board/pattern_phillips", Sorting::kScrew + 3);
    SpriteRenderer* shine = AddSprite(world, body, "shine", "board/screw_shine", Sorting::kScrew + 4);
    screw->symbol = {body, Sorting::kScrew + 5, {0.22f, -0.22f, 0}, 0.6f};
    // On the root, not the body, so the tap area neither grows nor shifts while PoseScrew lifts
    // the pieces.
    auto* col = n->AddComponent<engine::CircleCollider2D>();
    col->SetRadius(nGameComponent::nScrew::Screw::kTapRadius);
    col->SetTrigger(true);
    auto* anim = n->AddComponent<engine::Animator>();
    anim->SetController(ScrewController());
    // The head comes first because BuildLevelTemplate measures renderers.front() to get the head's
    // diameter.
    screw->renderers = {head, shine, thread};
    screw->renderPattern = pattern;
    screw->_animator = anim;
    return n;
}

std::unique_ptr<Node> BuildBar(engine::World& world, const std::string& sprite) {
    auto n = Node::Create("Bar");
    auto* bar = n->AddComponent<nGameComponent::nBar::Bar>();
    auto* data = n->AddComponent<nGameComponent::nBar::BarData>();
    data->_bar = bar;
    data->barShape = world.GetSprites().Get(sprite);
    auto* renderer = n->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = Sorting::kBar;
    SpriteRenderer* shadow = AddSprite(world, n.get(), "shadow", sprite, Sorting::kBarShadow,
                                       engine::Color(0.02f, 0.05f, 0.12f, 0.28f));
    shadow->GetNode()->SetLocalPosition({0.1f, -0.16f, 0});
    Node* maskNode = n->CreateChild("mask");
    auto* mask = maskNode->AddComponent<engine::SpriteMask>();
    Node* holes = n->CreateChild("holes");
    auto* col = n->AddComponent<engine::PolygonCollider2D>();
    auto* body = n->AddComponent<engine::Rigidbody2D>();
    // Kinematic from the start, so gravity and contacts do not move the bar while it is held; the
    // damping values matter once the body is made dynamic.
    body->SetKinematic(true);
    body->SetAngularDamping(0.6f);
    body->SetLinearDamping(0.05f);
    bar->_barData = data;
    bar->_renderer = renderer;
    bar->_shadow = shadow;
    bar->_mask = mask;
    bar->_collider2D = col;
    bar->_holeHolder = holes;
    bar->_rigidbody2D = body;
    bar->_material = BarMaterial(world);
    return n;
}

// Screw and bar have no entry here since BuildLevelTemplate calls their builders directly. Run
// this before building a level with saved blocker bodies, which are looked up by name.
void RegisterGameplayTemplates(engine::World& world) {
    auto& res = world.GetResources();
    res.RegisterPrefab("GameplayComponents/BarHole", BuildBarHole);
    res.RegisterPrefab("GameplayComponents/HoleSlot", BuildHoleSlot);
    res.RegisterPrefab("GameplayComponents/HoleSlotBox", BuildHoleSlotBox);
    res.RegisterPrefab("GameplayComponents/ScrewBox", BuildScrewBox);
    RegisterBlockerTemplates(world);
    RegisterBoosterTemplates(world);
}

}  // namespace nGame::nTemplates
