#pragma once
// One running game: the node tree of the loaded scene plus the nodes that survive scene loads, the
// engine modules (physics, tweens, animators, UI, input), the clock, the store and the log. Everything is
// injected through WorldConfig, so every test builds its own world. Step() is the one frame function
// that the windowed and the headless loops share.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/WorldSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "engine/time/UtcClock.h"

namespace engine {

class Component;
class Resources;
class SceneManager;
class Input;
class Physics2D;
class TweenManager;
class AnimatorSystem;
class UISystem;
class Services;
class SpriteRegistry;
class Audio;

struct WorldConfig {
    std::filesystem::path assetsDir;  // the folder with art/, levels/, fonts/, config/
    uint64_t seed = 0x5EED;           // the one random generator's seed
    std::unique_ptr<Prefs> prefs;     // the store; in memory when not given
    std::shared_ptr<const UtcClock>
        clock;              // the wall clock; the system clock, monotonic within the run, when not given
    Logger* log = nullptr;  // not owned; a private logger when not given
    bool headless = true;   // no window and no drawing
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool audioDevice = false;  // open the machine's sound output (the window does; tests may)
};

class World {
public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Logger& GetLog() { return *_log; }
    Random& GetRandom() { return _random; }
    TaskScheduler& GetTasks() { return *_tasks; }
    Prefs& GetPrefs() { return *_prefs; }
    const UtcClock& GetClock() const { return *_clock; }
    Screen& GetScreen() { return _screen; }
    const std::filesystem::path& GetAssetsDir() const { return _assetsDir; }
    bool IsHeadless() const { return _headless; }

    Resources& GetResources() { return *_resources; }
    SceneManager& GetScenes() { return *_scenes; }
    Input& GetInput() { return *_input; }
    Physics2D& GetPhysics() { return *_physics; }
    TweenManager& GetTweens() { return *_tweens; }
    AnimatorSystem& GetAnimators() { return *_animators; }
    UISystem& GetUI() { return *_ui; }
    Services& GetServices() { return *_services; }
    Audio& GetAudio() { return *_audio; }
    SpriteRegistry& GetSprites() { return *_sprites; }

    // --- nodes ---
    // A new live root node of the current scene (or a child of parent).
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Takes a detached node tree and makes it live under parent (a scene root when null).
    Node* Adopt(std::unique_ptr<Node> node, Node* parent = nullptr);
    // Queues the object (node with its subtree, or one component) for destruction at the end of the frame.
    void Destroy(Object* object);
    // Frees at once; only for moments when no hook of the object can be running.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Node* node);
    const std::vector<std::unique_ptr<Node>>& GetRoots() const { return _roots; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : _roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : _roots) {
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }

    // --- per-world slots ---
    // The world's one value of type T, default-made on first use and destroyed with the world, after its
    // nodes, in the reverse order of making. Whatever the game would keep class-wide lives here, so two
    // worlds never share state.
    template <class T>
    T& Slot() {
        const size_t id = SlotId<T>();
        if (id < _slotIndex.size() && _slotIndex[id]) return *static_cast<T*>(_slotIndex[id]);
        auto made = std::make_unique<T>();
        T* raw = made.get();
        _slots.push_back({id, std::unique_ptr<void, void (*)(void*)>(
                                  made.release(), [](void* p) { delete static_cast<T*>(p); })});
        if (id >= _slotIndex.size()) _slotIndex.resize(id + 1, nullptr);
        _slotIndex[id] = raw;
        return *raw;
    }
    // The slot of type T if it was made, else null.
    template <class T>
    T* FindSlot() const {
        const size_t id = SlotId<T>();
        return id < _slotIndex.size() ? static_cast<T*>(_slotIndex[id]) : nullptr;
    }

    // --- frames ---
    void Step(double dt, double realDt);
    void Step(double dt) { Step(dt, dt); }
    // Headless convenience: n frames of the target frame rate.
    void StepFrames(int n);
    double FixedFrameSeconds() const { return 1.0 / _time.GetTargetFrameRate(); }
    bool IsStepping() const { return _stepping; }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Runs after every frame (drivers record or draw here).
    void SetAfterFrame(std::function<void()> fn) { _afterFrame = std::move(fn); }

    // A change of the tree's shape: a node or component added, moved, reordered, switched on or off, or
    // destroyed. The change's root counts it too (Node::GetTreeVersion, read through a TreeMark), so a
    // reader of one tree can tell that the others' changes are not its own.
    void NoteStructureChange(const Node* at) {
        ++_structureVersion;
        if (at) ++const_cast<Node*>(at->GetRoot())->_treeVersion;
    }
    // Bumped whenever a UI rect's anchors, pivot or size change.
    uint64_t GetRectVersion() const { return _rectVersion; }
    void NoteRectChange() { ++_rectVersion; }

    // --- used by the engine itself ---
    void RegisterComponent(Component* c);
    // A component switched on or off, or started: what the per-frame passes call may have changed.
    void NoteActivityChange() { ++_activityVersion; }
    // A component is being switched on: it may be one that has not started yet.
    void NoteEnabling() { _startsPending = true; }
    void AddSystem(WorldSystem* system) { _systems.push_back(system); }
    void RunSceneSwap(const std::function<void()>& build);
    void FlushDestroyed();

private:
    friend class Node;
    void DestroyNow(Object* object);
    static const Node* NodeOf(const Object* object);
    // A per-frame pass's components, and those of them it calls (started, switched on, not going), kept
    // while nothing that decides that has changed: most components of a scene sit in hidden popups.
    struct HookList {
        std::vector<Weak<Component>> all;
        struct Live {
            Component* c;
            size_t at;
        };
        std::vector<Live> live;
        uint64_t liveStructure = ~uint64_t{0}, liveActivity = 0;
        size_t liveOf = 0;
        bool liveHasGone = false;
    };
    bool Unchanged(uint64_t structure, uint64_t activity) const {
        return structure == _structureVersion && activity == _activityVersion;
    }
    void RunComponentHook(HookList& list, void (Component::*hook)(), unsigned plainBit);
    // Start of every component that has not started; true if any did.
    bool RunStarts();

    std::filesystem::path _assetsDir;
    bool _headless;
    Time _time;
    Screen _screen;
    Random _random;
    std::unique_ptr<Logger> _ownLog;
    Logger* _log;
    std::shared_ptr<const UtcClock> _clock;
    std::unique_ptr<Prefs> _prefs;
    std::unique_ptr<TaskScheduler> _tasks;

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Weak<Component>> _components;  // registration order
    // Subsets of _components in the same order: those still waiting for Start, and those whose
    // Update, FixedUpdate or LateUpdate may be overridden (dropped once the base body runs).
    std::vector<Weak<Component>> _awaitingStart;
    HookList _updates, _fixedUpdates, _lateUpdates;
    bool _componentsGone = false;  // something was freed since _components was last compacted
    std::vector<Weak<Object>> _pendingDestroy;
    std::vector<WorldSystem*> _systems;
    double _fixedAccumulator = 0;
    bool _stepping = false;
    std::function<void()> _afterFrame;
    uint64_t _structureVersion = 0, _activityVersion = 0, _rectVersion = 0;
    // Only a component switched on since the last RunStarts may be waiting to start.
    bool _startsPending = true;

    // Each slot type's place in _slotIndex, the same in every world of the process: the singletons are
    // looked up many times a frame, and hashing a type's name each time showed in profiles.
    static size_t NextSlotId();
    template <class T>
    static size_t SlotId() {
        static const size_t id = NextSlotId();
        return id;
    }
    struct SlotEntry {
        size_t id;
        std::unique_ptr<void, void (*)(void*)> value;
    };
    std::vector<SlotEntry> _slots;
    std::vector<void*> _slotIndex;  // by slot id; null where this world made none

    std::unique_ptr<Resources> _resources;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Physics2D> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<AnimatorSystem> _animators;
    std::unique_ptr<UISystem> _ui;
    std::unique_ptr<Services> _services;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<SpriteRegistry> _sprites;
};

}  // namespace engine
