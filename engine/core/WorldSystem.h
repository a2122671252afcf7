#pragma once
// A per-world engine module that the frame function calls at fixed points of every frame.
namespace engine {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float /*dt*/) {}  // once per physics step, after components' FixedUpdate
    virtual void PreUpdate() {}              // after input, before Start and Update (UI events)
    virtual void Update() {}                 // after timed sequences (tweens, animators)
    virtual void LateUpdate() {}             // after components' LateUpdate (layout)
    virtual void EndFrame() {}               // after deferred destruction
};

}  // namespace engine
