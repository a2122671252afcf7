#pragma once
// An SDK stand-in that needs a turn every frame on the main thread (to deliver its delayed answers).
namespace engine::sdk {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace engine::sdk
