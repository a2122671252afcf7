#pragma once
// Introduces a new kind of screw at the start of the level on which it first occurs. The win popup
// raises the flag one level earlier; at scene load the popup shows when the completed levels are the
// feature's unlock value (10, 25, 40, 55), and the flag is cleared by showing it.
#include <array>
#include <optional>
#include <string>

#include "game/config/TypeFeature.h"
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace nGame::nUI {

class PopupNewFeature : public lib::zanth::UI::BaseUI::PopupUI<PopupNewFeature> {
public:
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    std::array<std::string, kFeatureCount> arSpriteIcon{};  // sprite names by TypeFeature
    engine::Text* txtContent = nullptr;                     // how the new screw plays

    void Start() override;
    void Show(TypeFeature typeFeature);
    void GetIt() { HHide(); }

    // The feature introduced when the completed levels are playingLevel, if any.
    static std::optional<TypeFeature> FeatureFor(int playingLevel);
    static const char* TitleFor(TypeFeature feature);

    static PopupNewFeature* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI
