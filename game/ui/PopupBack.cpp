/*
 * Attaches a back-key action to a popup's node; a null node gets no component and returns null.
 */
#include "game/ui/PopupBack.h"

#include "engine/core/Node.h"

namespace nGame::nUI {

PopupBack* PopupBack::Add(engine::Node* popupNode, std::function<void()> onBack) {
    if (!popupNode) return nullptr;
    auto* back = popupNode->AddComponent<PopupBack>();
    back->onBack = std::move(onBack);
    return back;
}

}  // namespace nGame::nUI
