/*
 * Decides at scene start whether to introduce a screw type, and fills the card if so. Start needs
 * two things to agree: the flag on GameManager and a stored level that FeatureFor maps to a
 * feature. Show then takes the title from TitleFor, the icon from arSpriteIcon and the explanation
 * from UIIngame, and lowers the flag so the next load stays quiet. Build prepares the card with
 * starting content that Show overwrites.
 */
#include "game/ui/PopupNewFeature.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Constant.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UIIngame.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using nController::PersistentData;

// Matches exact levels, not ranges: with unlock values of 10 and 25, level 10 gives Screw, while
// 11 to 24 give nothing. The case labels must stay distinct compile-time constants.
std::optional<TypeFeature> PopupNewFeature::FeatureFor(int playingLevel) {
    switch (playingLevel) {
        case Constant::LEVEL_UNLOCK_SCREW:
            return TypeFeature::Screw;
        case Constant::LEVEL_UNLOCK_ROPE:
            return TypeFeature::Rope;
        case Constant::LEVEL_UNLOCK_ICE:
            return TypeFeature::Ice;
        case Constant::LEVEL_UNLOCK_SHUTTER:
            return TypeFeature::Shutter;
        default:
            return std::nullopt;
    }
}

const char* PopupNewFeature::TitleFor(TypeFeature feature) {
    switch (feature) {
        case TypeFeature::Screw:
            return engine::N_("Star Screw");
        case TypeFeature::Rope:
            return engine::N_("Rope Screw");
        case TypeFeature::Ice:
            return engine::N_("Ice Screw");
        case TypeFeature::Shutter:
            return engine::N_("Shutter Screw");
    }
    // Reached only by a value outside the enumeration, so callers get an empty string and never
    // null.
    return "";
}

void PopupNewFeature::Start() {
    auto* manager = nController::GameManager::Instance(GetWorld());
    // The flag is tested first, so replaying an unlock level with the flag down does not bring the
    // card back.
    if (!manager || !manager->isNewFeatureUnlock) return;
    // Any other level leaves the flag raised for a later scene.
    if (const auto feature = FeatureFor(PersistentData::PlayingLevel(GetWorld()).Value())) Show(*feature);
}

void PopupNewFeature::Show(TypeFeature typeFeature) {
    SShow();
    const auto i = static_cast<size_t>(typeFeature);
    // The index is checked against the array, so a feature without a sprite entry keeps the icon
    // already shown.
    if (imgIcon && i < arSpriteIcon.size()) imgIcon->SetSprite(arSpriteIcon[i]);
    if (txtTitle) txtTitle->text = engine::Tr(GetWorld(), TitleFor(typeFeature));
    if (txtContent) {
        // The explanation is chosen by the played level, not by typeFeature, so calling Show on
        // some other level can pair a feature's title with different text. A level without a
        // tutorial line clears the text.
        const char* line = UIIngame::TutorialFor(nController::GameManager::PlayedLevel(GetWorld()));
        txtContent->text = line ? engine::Tr(GetWorld(), line) : "";
    }
    if (auto* manager = nController::GameManager::Instance(GetWorld())) manager->isNewFeatureUnlock = false;
}

PopupNewFeature* PopupNewFeature::Build(engine::World& world, engine::Node* canvasNode) {
    engine::UIBuilder ui(world);
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupNewFeature", {880, 1000},
                                             engine::Tr(world, "NEW SCREW"), Ribbon::green);
    engine::Image* rays = ui.CreateImage(shell.card, "Rays", "ui/rays", UiKit::FromTop(300, {600, 600}));
    rays->raycastTarget = false;
    // Moves the rays to the front of the card's child list, ahead of what the shell already put
    // there.
    rays->GetNode()->SetSiblingIndex(0);
    engine::Image* icon =
        ui.CreateImage(shell.card, "ImgIcon", "ui/icon_feature_star", UiKit::FromTop(300, {300, 300}));
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    engine::Text* title = UiKit::MakeCaption(world, shell.card, "TxtTitle", engine::Tr(world, "Star Screw"),
                                             84, UiKit::FromTop(525, {800, 110}), Palette::gold);
    // With wrapping off, a long translated title stays on one line and is shrunk to fit, down to
    // size 44.
    title->wrap = false;
    title->bestFit = true;
    title->bestFitMinSize = 44;
    engine::Text* content =
        ui.CreateText(shell.card, "TxtContent", "", 44, UiKit::FromTop(650, {800, 130}), Palette::ink);
    content->raycastTarget = false;
    content->bestFit = true;
    content->bestFitMinSize = UiKit::kMinFontSize;
    auto* getIt = UiKit::MakeButton(world, shell.card, "BtnGetIt", "ui/button_green",
                                    UiKit::FromTop(850, {520, 150}), engine::Tr(world, "GOT IT"), 68);

    auto* popup = shell.root->AddComponent<PopupNewFeature>();
    popup->txtTitle = title;
    popup->imgIcon = icon;
    popup->txtContent = content;
    // Listed in TypeFeature order, because Show uses the enum value as the index.
    popup->arSpriteIcon = {"ui/icon_feature_star", "ui/icon_feature_rope", "ui/icon_feature_ice",
                           "ui/icon_feature_shutter"};
    UiKit::Bind(getIt, popup, &PopupNewFeature::GetIt);
    return popup;
}

}  // namespace nGame::nUI
