#include "lib/zanth/extension/AudioSourceExtension.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace lib::zanth::Extension {

namespace {
engine::Task Fade(engine::Weak<engine::AudioSource> source, float volume, float speed) {
    engine::AudioSource* s = source.Get();
    if (!s) co_return;
    const float dir = volume - s->GetVolume() >= 0 ? 1.0f : -1.0f;
    // A volume is held to 0..1, so a target outside it, or a tolerance under half a step, could never be
    // reached: stop at the bound it cannot pass instead of fading forever.
    for (int guard = 0; guard < 200; ++guard) {
        s = source.Get();
        if (!s) co_return;
        if (std::fabs(s->GetVolume() - volume) <= speed) {
            s->SetVolume(volume);
            co_return;
        }
        const float before = s->GetVolume();
        s->SetVolume(before + dir * 0.02f);
        if (s->GetVolume() == before) co_return;
        co_await engine::WaitForSecondsRealtime{0.1};
    }
}
}  // namespace

void AudioSourceExtension::SmoothVolume(engine::AudioSource* source, float volume, float speed) {
    if (!source || !source->HasWorld()) return;
    source->GetWorld().GetTasks().Start(nullptr, Fade(source, volume, speed));
}

}  // namespace lib::zanth::Extension
