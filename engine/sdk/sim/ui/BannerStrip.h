#pragma once
// The simulated banner: a strip across the bottom (or top) of the screen reading "Advertisement".
// Tapping it counts as a click.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace engine::sdk {

class BannerStrip : public Component {
public:
    static BannerStrip* Create(World& world);

    void SetContent(bool atTop, std::function<void()> onClick);
    void SetShown(bool shown);
    bool IsShown() const;

private:
    Node* _strip = nullptr;
    Text* _label = nullptr;
};

}  // namespace engine::sdk
