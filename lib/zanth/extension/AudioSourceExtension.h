#pragma once
// A volume fade that runs on after the call: 0.02 per 100 ms of wall-clock time until the volume is
// within `speed` of the target. `speed` is the end tolerance, not a rate.
namespace engine {
class AudioSource;
}

namespace lib::zanth::Extension {

struct AudioSourceExtension {
    static void SmoothVolume(engine::AudioSource* source, float volume, float speed);
};

}  // namespace lib::zanth::Extension
