#pragma once
// Everything a tap can choose: screws and bars.
namespace engine {
class Node;
}

namespace nGame::nGameComponent {

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnClick() = 0;
    virtual engine::Node* GetSceneObject() = 0;
    // The layerOrder of the clickable's drawing layer.
    virtual int GetGameLayer() = 0;
};

}  // namespace nGame::nGameComponent
