#pragma once
// The machine's sound output through SDL_mixer: a pool of effect channels and one music stream. The
// device is one per process, so only one output can be open at a time.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Limiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerOutput {
public:
    // Opens the default device; null with the reason when there is none (or one is already open).
    static std::unique_ptr<MixerOutput> Open(std::string& error);
    ~MixerOutput();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    bool LoadEffect(const std::string& name, const std::filesystem::path& file, std::string& error);
    bool HasEffect(const std::string& name) const { return _chunks.count(name) > 0; }
    // Plays on a free channel at level (0..1) times the effects level; with every channel busy the effect is
    // dropped, which a player never misses among so many.
    void PlayEffect(const std::string& name, float level);
    void SetEffectsLevel(float level);

    // Streams the file in a loop, fading in; the music playing before stops.
    bool PlayMusic(const std::filesystem::path& file, std::string& error);
    void StopMusic();
    void SetMusicLevel(float level);  // 0 pauses the stream, so it resumes where it was
    void SetPaused(bool paused);

    // What the device is set to, on SDL_mixer's own 0..128 scale: half the level, the limiter on the mix
    // makes up the rest.
    int EffectsVolumeOf(int channel) const;
    int MusicVolume() const;
    bool IsMusicPlaying() const;
    bool IsMusicPaused() const;
    int PlayingChannels() const;

    struct MixLimit;  // the limiter on the mix with the device's sample format

private:
    MixerOutput() = default;
    void ApplyMusicPause();

    std::map<std::string, Mix_Chunk*> _chunks;
    Mix_Music* _music = nullptr;
    std::vector<float> _channelGain;
    float _effectsLevel = 1;
    float _musicLevel = 1;
    bool _paused = false;
    std::unique_ptr<MixLimit> _limiter;  // on the mix unless the device takes a format it cannot read
};

}  // namespace engine
