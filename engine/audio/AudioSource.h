#pragma once
// A sound player on a node. Its volume (0..1) is what fades and the game's mute drive; the mixer
// reads it when it plays.
#include <algorithm>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;

    float GetVolume() const { return _volume; }
    void SetVolume(float v) { _volume = std::clamp(v, 0.0f, 1.0f); }

private:
    float _volume = 1;
};

}  // namespace engine
