/*
 * Brings up a game popup on demand from a short text name. Open compares the name with a fixed
 * chain of cases, looks up the object behind the matching one in the given world and asks it to
 * show itself. Nothing is kept between calls except the constant list of names. A true result
 * means the object was found and asked, not that the popup is already on screen.
 */
#include "game/tools/PopupPreview.h"

#include "engine/core/World.h"
#include "game/controller/GameLogic.h"
#include "game/controller/PersistentData.h"
#include "game/ui/BackKey.h"
#include "game/ui/PopupCheat.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupNewFeature.h"
#include "game/ui/PopupOutLive.h"
#include "game/ui/PopupPauseMenu.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupWin.h"
#include "game/ui/UIIngame.h"

namespace nGame::nTools {

namespace {
// Serves the popups that need no argument: T must offer gInstance(world) and SShow().
template <class T>
bool ShowPopup(engine::World& world) {
    T* popup = T::gInstance(world);
    if (popup) popup->SShow();
    return popup != nullptr;
}
}  // namespace

const std::vector<std::string>& PopupPreview::Names() {
    // Keep this list in step with the comparisons in Open: a name added only here would be
    // offered, yet Open would return false for it.
    static const std::vector<std::string> names = {"win",          "lose",        "lose-bomb", "lose-shutter",
                                                   "out-of-lives", "new-feature", "settings",  "languages",
                                                   "start",        "developer",   "pause"};
    return names;
}

bool PopupPreview::Open(engine::World& world, const std::string& name) {
    using namespace nUI;
    // The three lose names share one popup and differ only in the id passed to Show.
    auto lose = [&world](int id) {
        auto* p = PopupLose::gInstance(world);
        if (p) p->Show(id);
        return p != nullptr;
    };
    if (name == "win") {
        auto* logic = nController::GameLogic::gInstance(world);
        // Goes through the game logic's win report instead of showing a popup directly, so the
        // world needs a GameLogic.
        if (logic) logic->ReportWin();
        return logic != nullptr;
    }
    if (name == "lose") return lose(PopupLose::kOutOfSpace);
    if (name == "lose-bomb") return lose(PopupLose::kBombExploded);
    if (name == "lose-shutter") return lose(PopupLose::kShutterClosed);
    if (name == "out-of-lives") return ShowPopup<PopupOutLive>(world);
    if (name == "new-feature") {
        auto* p = PopupNewFeature::gInstance(world);
        // The feature depends on the level being played; when FeatureFor gives none, Screw is
        // shown so the popup still has content.
        const auto feature =
            PopupNewFeature::FeatureFor(nController::PersistentData::PlayingLevel(world).Value());
        if (p) p->Show(feature.value_or(TypeFeature::Screw));
        return p != nullptr;
    }
    if (name == "settings") return ShowPopup<PopupSetting>(world);
    if (name == "languages") {  // the settings with their list of languages open
        auto* p = PopupSetting::gInstance(world);
        if (p) {
            p->SShow();
            p->OnClickLanguage();
        }
        return p != nullptr;
    }
    if (name == "start") {
        auto* hud = UIIngame::Instance(world);
        // The coroutine is started on the HUD itself, so without a HUD nothing starts and the
        // result is false.
        if (hud) hud->StartCoroutine(hud->CoWaitStartLevel());
        return hud != nullptr;
    }
    if (name == "developer") return ShowPopup<PopupCheat>(world);
    if (name == "pause") {
        auto* back = world.FindObjectOfType<BackKey>();
        // The pause menu is reached through the BackKey object, so either one being absent gives
        // false.
        PopupPauseMenu* menu = back ? back->Menu() : nullptr;
        if (menu) menu->SShow();
        return menu != nullptr;
    }
    return false;
}

}  // namespace nGame::nTools
