#pragma once
// A simulated full-screen ad: a dimmed backdrop, an "Advertisement" card with a tappable creative, a
// countdown and a close button. The interstitial can be closed once its countdown has run out; the
// rewarded video can be closed at any time but completes (and grants its reward) only at the end of
// the countdown. With autoComplete (headless runs) it closes itself when the countdown ends.
// The countdown runs on real time.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace engine::sdk {

class FullScreenAdOverlay : public Component {
public:
    struct Options {
        bool rewarded = false;
        double seconds = 5;
        bool autoComplete = false;
    };
    struct Callbacks {
        std::function<void()> onClicked;    // the creative was tapped
        std::function<void()> onCompleted;  // watched to the end (once)
        std::function<void()> onClosed;     // the overlay went away (once)
    };

    static FullScreenAdOverlay* Open(World& world, const Options& options, Callbacks callbacks);

    void Update() override;
    // The close button: ends the ad now, completed or not.
    void Close();
    void Click();
    bool IsCompleted() const { return _completed; }
    bool CanClose() const { return _options.rewarded || _completed; }
    double Remaining() const { return _remaining; }

private:
    void Build();
    void Refresh();

    Options _options;
    Callbacks _callbacks;
    double _remaining = 0;
    bool _completed = false;
    bool _closed = false;
    Text* _countdown = nullptr;
    Node* _closeButton = nullptr;
};

}  // namespace engine::sdk
