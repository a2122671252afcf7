/*
 * Fills a popup's title, icon, name and description for one booster. BindFace stores the card's
 * widgets first, then ShowFace writes to whichever of them are set.
 */
#include "game/ui/BoosterFace.h"

#include "engine/i18n/Tr.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"

namespace nGame::nUI {

bool BoosterFace::IsBooster(TypeBooster type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kBoosterCount;
}

// Returns the untranslated key; ShowFace translates it when it is displayed.
const char* BoosterFace::NameOf(TypeBooster type) {
    switch (type) {
        case TypeBooster::Drill:
            return engine::N_("DRILL");
        case TypeBooster::Hammer:
            return engine::N_("HAMMER");
        case TypeBooster::ExtraBox:
            return engine::N_("EXTRA BOX");
    }
    return "";
}

// A type out of range leaves the title, icon and name as they were, and a null content keeps the
// old description. The range check also guards the array indexing.
void BoosterFace::ShowFace(TypeBooster type, const char* content) {
    if (IsBooster(type)) {
        const auto i = static_cast<size_t>(type);
        if (imgTitle) {
            imgTitle->SetSprite(arSpriteTitle[i]);
            imgTitle->SetNativeSize();
        }
        if (imgIcon) {
            imgIcon->SetSprite(arSpriteIcon[i]);
            imgIcon->SetNativeSize();
        }
        if (txtTitle) txtTitle->text = engine::Tr(txtTitle->GetWorld(), NameOf(type));
    }
    if (content && txtContent) txtContent->text = engine::Tr(txtContent->GetWorld(), content);
}

void BoosterFace::BindFace(const BoosterCard& card) {
    imgTitle = card.title;
    imgIcon = card.icon;
    txtTitle = card.shell.title;
    txtContent = card.content;
}

}  // namespace nGame::nUI
