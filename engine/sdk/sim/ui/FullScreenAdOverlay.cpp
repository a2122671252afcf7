/*
 * Runs a simulated full-screen ad with a countdown, a tappable creative and a close button. Open
 * stores the options and callbacks, builds the widgets and draws the first state; Update then
 * counts down in unscaled time and reports completion once. Clicks and closing go through Click
 * and Close, which do nothing once the ad is closed. Close destroys the nodes and reports last.
 */
#include "engine/sdk/sim/ui/FullScreenAdOverlay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/sdk/sim/ui/OverlayStyle.h"
#include "engine/sdk/sim/ui/SdkButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

FullScreenAdOverlay* FullScreenAdOverlay::Open(World& world, const Options& options, Callbacks callbacks) {
    Node* root = OverlayStyle::CreateRoot(world, "SdkFullScreenAd", OverlayStyle::kAdOrder, true);
    auto* overlay = root->AddComponent<FullScreenAdOverlay>();
    overlay->_options = options;
    overlay->_callbacks = std::move(callbacks);
    // A negative duration counts as 0, so the ad completes on its first Update. Options and time
    // must be set before Build and Refresh, and Build must come first because Refresh writes to
    // the widgets it creates.
    overlay->_remaining = std::max(0.0, options.seconds);
    overlay->Build();
    overlay->Refresh();
    return overlay;
}

void FullScreenAdOverlay::Build() {
    World& world = GetWorld();
    UIBuilder ui(world);
    Node* card = OverlayStyle::CreateCard(world, GetNode(), {900, 1320});

    ui.CreateText(card, "Title", Tr(world, "Advertisement"), 68,
                  UIRect::Anchored({0.5f, 1}, {0, -70}, {760, 90}), OverlayStyle::kInk);
    ui.CreateText(card, "Source", Tr(world, "Simulated ad"), 38,
                  UIRect::Anchored({0.5f, 1}, {0, -165}, {760, 60}), OverlayStyle::kMuted);

    const char* sprite = _options.rewarded ? "ui/button_orange" : "ui/button_blue";
    Image* creative = ui.CreateImage(card, "Creative", sprite, UIRect::Centered({0, 20}, {760, 700}));
    creative->type = Image::Type::Sliced;
    auto* tap = creative->GetNode()->AddComponent<SdkButton>();
    tap->onClick = [this] { Click(); };
    // N_ follows the gettext convention of marking a literal for translation, needed because the
    // text is picked at run time before Tr looks it up.
    Text* headline = ui.CreateText(creative->GetNode(), "Headline",
                                   Tr(world, _options.rewarded ? N_("Rewarded video") : N_("Interstitial")),
                                   76, UIRect::Centered({0, 60}, {700, 120}));
    headline->outline = true;
    headline->outlineColor = Color{0, 0, 0, 0.3f};
    headline->raycastTarget = false;
    Text* hint = ui.CreateText(creative->GetNode(), "Hint", Tr(world, "Tap to learn more"), 42,
                               UIRect::Centered({0, -70}, {700, 70}), Color{1, 1, 1, 0.9f});
    hint->raycastTarget = false;

    _countdown = ui.CreateText(card, "Countdown", "", 50, UIRect::Anchored({0.5f, 0}, {0, 110}, {800, 130}),
                               OverlayStyle::kInk);

    SdkButton* close =
        OverlayStyle::CreateButton(world, card, "Close", "ui/icon_close", "",
                                   UIRect::Anchored({1, 1}, {-30, -30}, {110, 110}), [this] { Close(); });
    _closeButton = close->GetNode();
}

void FullScreenAdOverlay::Refresh() {
    // Rounds up so that 4.2 seconds left reads as 5. Subtracting the tolerance keeps a rounding
    // error such as 5.0000000005 from reading as 6.
    const int secs = static_cast<int>(std::ceil(_remaining - 1e-9));
    if (_options.rewarded)
        _countdown->text = _completed ? Tr(GetWorld(), "Reward earned! Close to collect it.")
                                      : Tr(GetWorld(), "Reward in {} s\nClosing now forfeits it", secs);
    else
        _countdown->text = _completed ? Tr(GetWorld(), "You can close the ad now.")
                                      : Tr(GetWorld(), "Ad ends in {} s", secs);
    _closeButton->SetActive(CanClose());
}

void FullScreenAdOverlay::Update() {
    if (_closed) return;
    if (!_completed) {
        _remaining -= GetWorld().GetTime().GetUnscaledDeltaTime();
        if (_remaining <= 1e-9) {
            _remaining = 0;
            _completed = true;
            // Calls a local copy, since the handler may call Close, which empties _callbacks while
            // the function is still running.
            if (auto done = _callbacks.onCompleted) done();
            // If the handler closed the ad, its node is already being destroyed and must not be
            // refreshed.
            if (_closed) return;
        }
        // Also runs on the completing frame, which puts up the final text and updates the close
        // button. Later frames skip it.
        Refresh();
    }
    // Stands outside the countdown block and closes on the same frame the ad completes, after the
    // reward callback has run.
    if (_completed && _options.autoComplete) Close();
}

void FullScreenAdOverlay::Click() {
    if (_closed) return;
    // Copied for the same reason as the completion callback: the handler may close the ad.
    if (auto clicked = _callbacks.onClicked) clicked();
}

void FullScreenAdOverlay::Close() {
    if (_closed) return;
    // Set first so that a second call, even from inside onClosed, returns at once. The handler is
    // moved out before the callbacks are cleared and runs after Destroy. Closing early drops
    // onCompleted uncalled, which is how the reward is forfeited.
    _closed = true;
    auto closed = std::move(_callbacks.onClosed);
    _callbacks = {};
    GetWorld().Destroy(GetNode());
    if (closed) closed();
}

}  // namespace engine::sdk
