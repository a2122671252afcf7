/*
 * Runs the frame loop and decides when nodes and components start, get their hooks and are freed.
 * Step advances time, runs fixed steps, starts, updates, tasks and late updates, then frees queued
 * objects and handles scene loads. Destroy only marks and queues, while DestroyNow calls the
 * closing hooks and frees. The structure and activity counters tie these together: a change to
 * either makes the per-frame passes rebuild their cached lists of callable components. Hooks may
 * add or free components, so loops that call them rely on weak handles, indices or those counters.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace engine {

World::World(WorldConfig config)
    : _assetsDir(std::move(config.assetsDir)), _headless(config.headless), _random(config.seed) {
    if (config.log) {
        _log = config.log;
    } else {
        _ownLog = std::make_unique<Logger>();
        _log = _ownLog.get();
    }
    // The callback captures this world, so the destructor must clear it: a logger passed in the
    // config is not owned and can outlive the world.
    _log->SetStampSource([this] { return LogStamp{_time.GetTime(), _time.GetFrameCount()}; });
    _clock = config.clock ? config.clock : std::make_shared<MonotonicUtcClock>();
    _prefs = config.prefs ? std::move(config.prefs) : Prefs::InMemory();
    _screen.Resize(config.screenWidth, config.screenHeight);
    _tasks = std::make_unique<TaskScheduler>(
        [this] { return _time.GetTime(); }, [this] { return _time.GetRealtimeSinceStartup(); },
        [this] { return _time.GetFrameCount(); }, [this](const std::string& m) { _log->Error(m); });
    // Construction order is the order systems are called in each phase.
    _sprites = std::make_unique<SpriteRegistry>(*this);
    _resources = std::make_unique<Resources>(*this);
    _scenes = std::make_unique<SceneManager>(*this);
    _services = std::make_unique<Services>(*this);
    _audio = std::make_unique<Audio>(*this);
    if (config.audioDevice) _audio->OpenDevice();
    _input = std::make_unique<Input>(*this);
    _ui = std::make_unique<UISystem>(*this);
    _physics = std::make_unique<Physics2D>(*this);
    _tweens = std::make_unique<TweenManager>(*this);
    _animators = std::make_unique<AnimatorSystem>(*this);
}

World::~World() {
    _tasks->Clear();
    // Scene nodes go first, while every module they talk to still exists.
    while (!_roots.empty()) {
        // The root leaves the list before it is freed, so nothing its destructor runs can find it
        // among the roots.
        auto root = std::move(_roots.back());
        _roots.pop_back();
        root.reset();
    }
    _components.clear();
    // Slots go after the nodes, newest first: nothing of a scene outlives the slots it reads.
    while (!_slots.empty()) {
        // Cleared before the value is deleted, so FindSlot called from its destructor gives null,
        // not a half-destroyed object.
        _slotIndex[_slots.back().id] = nullptr;
        _slots.pop_back();
    }
    // The exact reverse of construction, so a module can still reach those built before it.
    _animators.reset();
    _tweens.reset();
    _physics.reset();
    _ui.reset();
    _input.reset();
    _audio.reset();
    _services.reset();
    _scenes.reset();
    _resources.reset();
    _sprites.reset();
    _log->SetStampSource(nullptr);
}

size_t World::NextSlotId() {
    // Ids count up from 0 and index _slotIndex directly; the atomic keeps them distinct when
    // worlds on different threads meet new types.
    static std::atomic<size_t> next{0};
    return next++;
}

Node* World::CreateNode(std::string name, Node* parent) {
    return Adopt(Node::Create(std::move(name)), parent);
}

Node* World::Adopt(std::unique_ptr<Node> node, Node* parent) {
    if (!node) return nullptr;
    if (parent) return parent->AddChild(std::move(node));
    Node* raw = node.get();
    NoteStructureChange(raw);
    // The node is in _roots and its transform marked dirty before it goes live, so hooks run by
    // that step find it in place.
    _roots.push_back(std::move(node));
    raw->MarkTransformDirty();
    raw->SetWorldRecursive(this);
    return raw;
}

void World::RegisterComponent(Component* c) {
    _components.emplace_back(c);
    _awaitingStart.emplace_back(c);
    // Joins all three passes whatever it overrides; RunComponentHook later drops it from those it
    // does not need. Until RunStarts marks it started, no pass calls it.
    _updates.all.emplace_back(c);
    _fixedUpdates.all.emplace_back(c);
    _lateUpdates.all.emplace_back(c);
}

void World::Destroy(Object* object) {
    // Marking covers the whole subtree, so destroying a child of a queued node is a no-op too.
    if (!object || object->_destroyQueued) return;
    NoteStructureChange(NodeOf(object));
    if (auto* n = dynamic_cast<Node*>(object)) {
        std::vector<Node*> stack{n};
        while (!stack.empty()) {
            Node* cur = stack.back();
            stack.pop_back();
            cur->_destroyQueued = true;
            for (auto& c : cur->_components) c->_destroyQueued = true;
            for (auto& ch : cur->_children) stack.push_back(ch.get());
        }
    } else {
        object->_destroyQueued = true;
    }
    // Only the top object is queued, as DestroyNow walks the subtree itself.
    _pendingDestroy.emplace_back(object);
}

const Node* World::NodeOf(const Object* object) {
    if (auto* n = dynamic_cast<const Node*>(object)) return n;
    auto* c = dynamic_cast<const Component*>(object);
    return c ? c->GetNode() : nullptr;
}

void World::DestroyImmediate(Object* object) {
    if (object) DestroyNow(object);
}

void World::DestroyNow(Object* object) {
    _componentsGone = true;
    NoteStructureChange(NodeOf(object));
    if (auto* n = dynamic_cast<Node*>(object)) {
        std::vector<Weak<Component>> comps;
        std::vector<Node*> stack{n};
        while (!stack.empty()) {
            Node* cur = stack.back();
            stack.pop_back();
            for (auto& c : cur->_components) comps.emplace_back(c.get());
            // Pushed in reverse so they pop in order: with children A and B, all of A's subtree is
            // collected before B.
            for (auto it = cur->_children.rbegin(); it != cur->_children.rend(); ++it)
                stack.push_back(it->get());
        }
        for (auto& wc : comps)
            if (Component* c = wc.Get(); c && c->_onEnableCalled) {
                // Cleared before the call, so a nested destroy from inside OnDisable does not call
                // it again.
                c->_onEnableCalled = false;
                c->OnDisable();
            }
        // A second pass, so every OnDisable in the subtree comes before the first OnDestroy.
        for (auto& wc : comps)
            if (Component* c = wc.Get()) {
                _tasks->StopAllFor(c);
                if (c->_awoken) c->OnDestroy();
            }
        if (Weak<Node> alive(n); alive) {
            auto owned = n->DetachFromParent();
            owned.reset();
        }
        return;
    }
    auto* c = static_cast<Component*>(object);
    // Made before the hooks run, so the checks below can tell whether one of them freed the
    // component.
    Weak<Component> alive(c);
    if (c->_onEnableCalled) {
        c->_onEnableCalled = false;
        c->OnDisable();
    }
    _tasks->StopAllFor(c);
    if (alive && c->_awoken) c->OnDestroy();
    if (!alive) return;
    Node* node = c->_node;
    auto& list = node->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Out of the list and without a node before its destructor runs, so that code cannot reach
        // the node through it.
        auto owned = std::move(*it);
        list.erase(it);
        owned->_node = nullptr;
        owned.reset();
    }
}

void World::FlushDestroyed() {
    while (!_pendingDestroy.empty()) {
        // Hooks may queue more objects while this batch is walked; moving it out keeps the
        // iteration valid, and the outer loop repeats until nothing is left.
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& w : batch)
            if (Object* o = w.Get()) DestroyNow(o);
    }
}

void World::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    // RunSceneSwap looks at the flag on roots only, so a child has to become a root or it would go
    // with its parent.
    if (node->_parent) node->SetParent(nullptr, true);
    node->_survivesLoad = true;
}

void World::RunSceneSwap(const std::function<void()>& build) {
    // The old scene is freed before the new one is built, so singletons of the new scene register cleanly.
    std::vector<Weak<Node>> doomed;
    // Gathered first because destroying a root changes _roots, and its hooks may free another
    // doomed one.
    for (auto& r : _roots)
        if (!r->_survivesLoad) doomed.emplace_back(r.get());
    for (auto& w : doomed)
        if (Node* n = w.Get()) DestroyNow(n);
    // Also takes whatever the hooks of the freed roots queued, before the new scene is built.
    FlushDestroyed();
    std::erase_if(_components, [](const Weak<Component>& w) { return !w; });
    if (build) build();
}

// Calls the hook on the cached live entries while both counters stand still. Once a hook moves
// either one, the cache can't be trusted, so the rest of the pass goes through the full list by
// index, checking each component.
void World::RunComponentHook(HookList& hooks, void (Component::*hook)(), unsigned plainBit) {
    // Components added by a hook wait for the next pass, as they would in one pass over _components.
    auto& list = hooks.all;
    const size_t n = list.size();
    auto callable = [](const Component* c) {
        return c->_started && !c->_destroyQueued && c->IsActiveAndEnabled();
    };
    // The size check catches a component registered without either counter moving.
    if (!Unchanged(hooks.liveStructure, hooks.liveActivity) || hooks.liveOf != n) {
        hooks.live.clear();
        hooks.liveHasGone = false;
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i].Get();
            if (!c)
                hooks.liveHasGone = true;
            else if (callable(c))
                hooks.live.push_back({c, i});
        }
        hooks.liveStructure = _structureVersion;
        hooks.liveActivity = _activityVersion;
        hooks.liveOf = n;
    }
    bool prune = hooks.liveHasGone;
    const uint64_t structure = _structureVersion, activity = _activityVersion;
    for (size_t k = 0; k < hooks.live.size(); ++k) {
        const auto [called, at] = hooks.live[k];
        (called->*hook)();
        if (Unchanged(structure, activity)) {  // nothing was freed: the component is still there
            // The bit says this component needs no more calls of this hook, so it is dropped after
            // the pass.
            if (called->_plainHooks & plainBit) prune = true;
            continue;
        }
        // Read through the handle, since the hook may have freed its own component.
        if (Component* c = list[at].Get(); c && (c->_plainHooks & plainBit)) prune = true;
        // The hook switched something on or off, or freed it: the rest of the pass asks each one.
        for (size_t i = at + 1; i < n; ++i) {
            // Say slots 0, 4 and 9 are live and the hook of 4 disables 9 and enables an already
            // started 6: the walk goes on from 5, calls 6 and skips 9.
            Component* c = list[i].Get();
            if (!c) {
                prune = true;
                continue;
            }
            if (!callable(c)) continue;
            (c->*hook)();
            if ((c = list[i].Get()) && (c->_plainHooks & plainBit)) prune = true;
        }
        hooks.liveOf = ~size_t{0};
        break;
    }
    if (prune) {
        std::erase_if(list, [plainBit](const Weak<Component>& w) {
            const Component* c = w.Get();
            return !c || (c->_plainHooks & plainBit);
        });
        // Erasing shifts the stored indices: dropping slot 2 moves slot 5 to 4. The size alone
        // could miss this if as many components were registered before the next pass, so a rebuild
        // is forced with a size no list has.
        hooks.liveOf = ~size_t{0};
    }
}

bool World::RunStarts() {
    auto& list = _awaitingStart;
    const size_t n = list.size();
    if (n == 0 || !_startsPending) return false;
    _startsPending = false;  // a component switched on by a Start below sets it again
    bool prune = false, started = false;
    // A component registered by a Start lies beyond n and waits for the next call; indexing stays
    // valid if the vector grows.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i].Get();
        if (!c || c->_started) {
            prune = true;
            continue;
        }
        if (!c->_destroyQueued && c->IsActiveAndEnabled()) {
            c->_started = true;
            // Makes the next pass rebuild its list, so a component started here gets its first
            // Update in the same frame.
            NoteActivityChange();
            prune = started = true;
            // Nothing touches c after this, as Start may free it.
            c->Start();
        }
    }
    if (prune)
        std::erase_if(list, [](const Weak<Component>& w) {
            // Inactive components stay listed until they are enabled.
            const Component* c = w.Get();
            return !c || c->_started;
        });
    return started;
}

void World::Step(double dt, double realDt) {
    _stepping = true;
    _time.Advance(dt, realDt);
    _input->BeginFrame();

    const double fixed = _time.GetFixedDeltaTime();
    _fixedAccumulator += dt * _time.GetTimeScale();
    // With a fixed step of 0.02 and 0.05 added to an empty accumulator, two steps run and 0.01
    // carries over. The tolerance keeps a rounding error just under a full step from delaying it
    // by a frame.
    while (_fixedAccumulator + 1e-9 >= fixed) {
        _fixedAccumulator -= fixed;
        RunComponentHook(_fixedUpdates, &Component::FixedUpdate, Component::kPlainFixedUpdate);
        for (auto* s : _systems) s->FixedStep(static_cast<float>(fixed));
    }

    for (auto* s : _systems) s->PreUpdate();

    RunStarts();
    RunComponentHook(_updates, &Component::Update, Component::kPlainUpdate);
    _tasks->Tick();
    for (auto* s : _systems) s->Update();
    RunComponentHook(_lateUpdates, &Component::LateUpdate, Component::kPlainLateUpdate);
    for (auto* s : _systems) s->LateUpdate();

    FlushDestroyed();
    const int loads = _scenes->LoadCount();
    _scenes->ProcessPending();
    // Starting can bring in further components to start, hence repeated rounds; after eight, the
    // rest wait for the next frame.
    if (_scenes->LoadCount() != loads) {
        // A scene built at the end of this frame is drawn after it: its components start now, so its
        // first picture shows their values rather than the placeholders they were built with.
        for (int pass = 0; pass < 8 && RunStarts(); ++pass) {
        }
        // Frees what those Start calls queued, so it does not last into the next frame.
        FlushDestroyed();
    }
    // Compacted at most once here, however many objects were freed during the frame.
    if (_componentsGone) {
        _componentsGone = false;
        std::erase_if(_components, [](const Weak<Component>& w) { return !w; });
    }
    for (auto* s : _systems) s->EndFrame();
    _input->EndFrame();
    // Cleared first, so IsStepping is already false inside the callback.
    _stepping = false;
    if (_afterFrame) _afterFrame();
}

void World::StepFrames(int n) {
    const double dt = FixedFrameSeconds();
    for (int i = 0; i < n; ++i) Step(dt, dt);
}

void World::SendApplicationPause(bool paused) {
    _audio->SetPaused(paused);
    // A copy, because a hook may register components and reallocate _components; those added
    // meanwhile miss this message.
    std::vector<Weak<Component>> all(_components.begin(), _components.end());
    for (auto& w : all)
        if (Component* c = w.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    // Copied for the same reason; the handles skip components freed by an earlier hook.
    std::vector<Weak<Component>> all(_components.begin(), _components.end());
    for (auto& w : all)
        if (Component* c = w.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
}

}  // namespace engine
