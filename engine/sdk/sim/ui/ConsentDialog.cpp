/*
 * Asks the player for consent to personalised ads and reports a single yes or no. Open builds the
 * card and wires both buttons to Answer, and Update can call the same method once a time limit has
 * passed. Whichever comes first wins: Answer marks the dialog as done, destroys its nodes and then
 * runs the callback.
 */
#include "engine/sdk/sim/ui/ConsentDialog.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/sdk/sim/ui/OverlayStyle.h"
#include "engine/sdk/sim/ui/SdkButton.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

ConsentDialog* ConsentDialog::Open(World& world, const Options& options, std::function<void(bool)> onAnswer) {
    Node* root = OverlayStyle::CreateRoot(world, "SdkConsentDialog", OverlayStyle::kConsentOrder, true);
    auto* dialog = root->AddComponent<ConsentDialog>();
    dialog->_options = options;
    dialog->_onAnswer = std::move(onAnswer);

    UIBuilder ui(world);
    Node* card = OverlayStyle::CreateCard(world, root, {920, 1060});
    ui.CreateText(card, "Title", Tr(world, "Your privacy"), 72,
                  UIRect::Anchored({0.5f, 1}, {0, -80}, {780, 100}), OverlayStyle::kInk);
    Text* body = ui.CreateText(card, "Body",
                               Tr(world,
                                  "Pinfall shows ads to stay free.\n\nMay our ad partners use data from this "
                                  "device to choose ads that suit you? Your answer is remembered on this "
                                  "device."),
                               44, UIRect::Stretch({80, 370}, {80, 210}),
                               OverlayStyle::kMuted);  // clear of the buttons
    body->wrap = true;
    body->bestFit = true;
    body->bestFitMinSize = 36;  // 12 pixels on a 360-pixel-wide phone
    OverlayStyle::CreateButton(
        world, card, "Accept", "ui/button_green", Tr(world, "Accept"),
        UIRect::Anchored({0.5f, 0}, {0, 200}, {620, 140}), [dialog] { dialog->Answer(true); },
        OverlayStyle::kInk);
    OverlayStyle::CreateButton(
        world, card, "Decline", "ui/button_grey", Tr(world, "Decline"),
        UIRect::Anchored({0.5f, 0}, {0, 44}, {620, 132}), [dialog] { dialog->Answer(false); },
        OverlayStyle::kInk);
    return dialog;
}

void ConsentDialog::Update() {
    // A negative limit means the dialog waits for a button press.
    if (_answered || _options.autoAnswerAfter < 0) return;
    // Unscaled time keeps the countdown running even when the game's time scale is 0.
    _elapsed += GetWorld().GetTime().GetUnscaledDeltaTime();
    // The small tolerance absorbs rounding in the sum. Ten steps of 0.1 add up to slightly less
    // than 1.0 in double precision, which would delay the answer by a frame.
    if (_elapsed + 1e-9 >= _options.autoAnswerAfter) Answer(_options.autoAccept);
}

void ConsentDialog::Answer(bool accepted) {
    if (_answered) return;
    _answered = true;
    // Moved to a local first because the member goes away with the node. The callback runs last,
    // when the dialog is already marked for removal, and may be empty.
    auto answer = std::move(_onAnswer);
    GetWorld().Destroy(GetNode());
    if (answer) answer(accepted);
}

}  // namespace engine::sdk
