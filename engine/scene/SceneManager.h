#pragma once
// Scenes are builder functions registered by name. Loading one frees every scene node (nodes marked to
// survive loads stay) at the end of the current frame and then runs the builder. A background load
// finishes a few frames later and reports it through its operation.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float GetProgress() const { return _done ? 1.0f : _progress; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    bool _done = false;
    float _progress = 0;
    int _framesLeft = 0;
    std::string _scene;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    explicit SceneManager(World& world) : _world(world) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return _builders.count(name) > 0; }
    // Synchronous load: takes effect at the end of this frame (at once when called between frames).
    bool LoadScene(const std::string& name);
    // Background load: the scene is built after a short delay; the operation tells when.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // A background load completes only once this says the scenes' content is there (the page fetches
    // part of its assets while the loading screen runs); without one, content is always there.
    void SetContentReady(std::function<bool()> ready) { _contentReady = std::move(ready); }
    bool ContentReady() const { return !_contentReady || _contentReady(); }
    const std::string& GetActiveSceneName() const { return _active; }
    int LoadCount() const { return _loadCount; }

    // Called by the world at the end of each frame.
    void ProcessPending();

private:
    void Swap(const std::string& name);
    World& _world;
    std::map<std::string, Builder> _builders;
    std::string _active;
    std::string _pending;
    std::shared_ptr<AsyncOperation> _async;
    std::function<bool()> _contentReady;
    int _loadCount = 0;
};

}  // namespace engine
