#pragma once
// The game's sound: effects and one music stream, each group with its own volume and mute, all of it
// silenced while the platform volume is down (a full-screen ad) or the app is in the background.
// Sounds are the WAV or Ogg Vorbis files of <assets>/sounds, named without the extension (an Ogg file
// wins over a WAV of the same name); files named "music_..." are streamed as music, the rest are
// effects. Without a sound device everything still runs and reports what would be heard, so headless
// runs and tests see the same sounds as a player.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class World;
class MixerOutput;

enum class AudioGroup { Effects = 0, Music = 1 };

class Audio {
public:
    explicit Audio(World& world);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the machine's sound output and loads the effects. Without one: one log line, and the game
    // plays on silently. False then.
    bool OpenDevice();
    bool HasDevice() const { return _output != nullptr; }
    void CloseDevice();

    // Plays an effect once at gain (0..1) of its group's level. The same effect asked for twice in one frame
    // plays once (a row of screws landing together is one sound, not a louder one).
    void PlayEffect(const std::string& name, float gain = 1);
    // Starts the named music in a loop; asking for the music already playing changes nothing.
    void PlayMusic(const std::string& name);
    void StopMusic();
    const std::string& GetMusic() const { return _music; }
    // Sound files that came after start-up (the page fetches its music after the first frame): the
    // effects among them are loaded, and music asked for while its file was missing starts.
    void SoundsArrived();

    void SetVolume(AudioGroup group, float volume);
    float GetVolume(AudioGroup group) const { return _volume[Index(group)]; }
    void SetMuted(AudioGroup group, bool muted);
    bool IsMuted(AudioGroup group) const { return _muted[Index(group)]; }
    // What reaches the speaker for the group: its volume, 0 when muted, times the platform volume.
    float GetOutputLevel(AudioGroup group) const;
    // The app in the background: nothing plays, the music holds its place.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    // Every effect a player would hear now (device or not), after the once-per-frame rule.
    Event<const std::string&> onEffectPlayed;

    // The open device, for tests that look at what SDL_mixer was told; null without one.
    const MixerOutput* GetOutput() const { return _output.get(); }

private:
    static size_t Index(AudioGroup g) { return static_cast<size_t>(g); }
    void ApplyLevels();
    void ScanSounds();
    bool Knows(const std::string& name);
    std::filesystem::path FileOf(const std::string& name);

    World& _world;
    std::unique_ptr<MixerOutput> _output;
    std::array<float, 2> _volume{1.0f, 0.7f};
    std::array<bool, 2> _muted{false, false};
    float _platform = 1;
    bool _paused = false;
    std::string _music;
    bool _musicMissing = false;  // asked for before its file was there
    bool _scanned = false;
    std::set<std::string> _effects;
    std::map<std::string, std::filesystem::path> _files;
    std::set<std::string> _warned;
    std::map<std::string, long> _lastFrame;
    uint64_t _volumeToken = 0;
};

}  // namespace engine
