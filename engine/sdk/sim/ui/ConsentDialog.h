#pragma once
// The simulated consent form: a card explaining why ads are personalised with "Accept" and "Decline"
// buttons. With autoAnswerAfter >= 0 (headless runs) it answers by itself after that many seconds of
// real time.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace engine::sdk {

class ConsentDialog : public Component {
public:
    struct Options {
        double autoAnswerAfter = -1;
        bool autoAccept = true;
    };

    static ConsentDialog* Open(World& world, const Options& options,
                               std::function<void(bool accepted)> onAnswer);

    void Update() override;
    void Answer(bool accepted);

private:
    Options _options;
    std::function<void(bool)> _onAnswer;
    double _elapsed = 0;
    bool _answered = false;
};

}  // namespace engine::sdk
