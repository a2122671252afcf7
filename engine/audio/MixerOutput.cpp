#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/LazyLibraries.h"

namespace engine {

namespace {

constexpr int kChannels = 16;
constexpr int kMusicFadeMs = 800;

bool gOpen = false;  // the one device of the process

// While SDL probes the sound drivers, the sound libraries below it print their own complaints on
// standard error (ALSA, on a machine without a sound card, prints eight lines): the failure reaches
// the game through SDL's error text instead, and the player's terminal stays quiet.
class QuietStderr {
public:
    QuietStderr() : _saved(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        // If dup failed there would be no way back, so standard error is redirected only when its
        // copy exists.
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (_saved < 0) return;
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved;
};

// Every channel and the music play at half level (6 dB of headroom), so the mixer's sum of several loud
// sounds rarely reaches full scale, where it would clip; the limiter on the mix makes the level up.
constexpr float kHeadroom = 0.5f;
constexpr float kCeiling = 0.97f;
constexpr float kReleaseSeconds = 0.15f;

int ToMixer(float level) {
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
}

// The formats the limiter reads in the machine's own byte order; another (8-bit, swapped) plays without
// it, at the channels' half level: quieter, never clipped.
bool Limitable(Uint16 format) {
    return format == AUDIO_S16SYS || format == AUDIO_S32SYS || format == AUDIO_F32SYS;
}

}  // namespace

struct MixerOutput::MixLimit {
    Limiter limiter;
    Uint16 format;
    int channels;
};

namespace {

void LimitMix(void* data, Uint8* stream, int bytes) {
    auto& mix = *static_cast<MixerOutput::MixLimit*>(data);
    const size_t frames =
        static_cast<size_t>(bytes) / (static_cast<size_t>(mix.channels) * SDL_AUDIO_BITSIZE(mix.format) / 8);
    if (mix.format == AUDIO_S16SYS)
        mix.limiter.Process(reinterpret_cast<int16_t*>(stream), frames, mix.channels);
    else if (mix.format == AUDIO_S32SYS)
        mix.limiter.Process(reinterpret_cast<int32_t*>(stream), frames, mix.channels);
    else
        mix.limiter.Process(reinterpret_cast<float*>(stream), frames, mix.channels);
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string& error) {
    if (gOpen) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (!LoadLazyLibrary(LazyLibrary::SdlMixer, error)) return nullptr;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gOpen = true;
    std::unique_ptr<MixerOutput> out(new MixerOutput());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && Limitable(format) && channels > 0) {
        out->_limiter.reset(
            new MixLimit{Limiter(1 / kHeadroom, kCeiling, kReleaseSeconds, rate), format, channels});
        Mix_SetPostMix(LimitMix, out->_limiter.get());
    }
    out->_channelGain.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 1.0f);
    return out;
}

MixerOutput::~MixerOutput() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

bool MixerOutput::LoadEffect(const std::string& name, const std::filesystem::path& file, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    // The old chunk is released only after the new one has loaded, so a failed reload leaves the
    // earlier sound usable.
    if (auto it = _chunks.find(name); it != _chunks.end()) Mix_FreeChunk(it->second);
    _chunks[name] = chunk;
    return true;
}

void MixerOutput::PlayEffect(const std::string& name, float level) {
    auto it = _chunks.find(name);
    if (it == _chunks.end() || _paused) return;
    // Channel -1 picks the first free one and the result is negative if there is none. The volume
    // can be set only afterwards, when the channel is known; it replaces whatever the previous
    // effect left there.
    const int channel = Mix_PlayChannel(-1, it->second, 0);
    if (channel < 0 || static_cast<size_t>(channel) >= _channelGain.size()) return;
    _channelGain[static_cast<size_t>(channel)] = level;
    Mix_Volume(channel, ToMixer(level * _effectsLevel));
}

void MixerOutput::SetEffectsLevel(float level) {
    _effectsLevel = level;
    // A channel playing at gain 0.5 goes to 32 of 128 when the level drops to 0.5, keeping its
    // balance against the others.
    for (size_t c = 0; c < _channelGain.size(); ++c)
        Mix_Volume(static_cast<int>(c), ToMixer(_channelGain[c] * level));
}

bool MixerOutput::PlayMusic(const std::filesystem::path& file, std::string& error) {
    StopMusic();
    _music = Mix_LoadMUS(file.string().c_str());
    if (!_music) {
        error = Mix_GetError();
        return false;
    }
    Mix_VolumeMusic(ToMixer(_musicLevel));
    // The -1 loops the music until it is stopped.
    if (Mix_FadeInMusic(_music, -1, kMusicFadeMs) != 0) {
        error = Mix_GetError();
        StopMusic();
        return false;
    }
    // Music started while paused or at level 0 must be held at once, as the new stream would
    // otherwise run.
    ApplyMusicPause();
    return true;
}

void MixerOutput::StopMusic() {
    if (!_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

void MixerOutput::SetMusicLevel(float level) {
    _musicLevel = level;
    Mix_VolumeMusic(ToMixer(level));
    ApplyMusicPause();
}

void MixerOutput::SetPaused(bool paused) {
    _paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
    ApplyMusicPause();
}

// Silent music stops decoding rather than playing on at level 0, and picks up where it was.
void MixerOutput::ApplyMusicPause() {
    // Reads the rounded level, the one the device gets, so a level too small to reach step 1 also
    // pauses.
    if (!_music) return;
    if (_paused || ToMixer(_musicLevel) == 0)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

int MixerOutput::EffectsVolumeOf(int channel) const {
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    return Mix_Volume(channel, -1);
}
int MixerOutput::MusicVolume() const {
    return Mix_VolumeMusic(-1);
}
bool MixerOutput::IsMusicPlaying() const {
    // Paused music still counts as playing.
    return _music && Mix_PlayingMusic() != 0;
}
bool MixerOutput::IsMusicPaused() const {
    return _music && Mix_PausedMusic() != 0;
}
int MixerOutput::PlayingChannels() const {
    return Mix_Playing(-1);
}

}  // namespace engine
