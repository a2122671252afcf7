/*
 * Turns requests for named sounds into calls on an optional output device, and keeps the wanted
 * state itself: volumes, mutes, pause and the current music name. With no device open, requests
 * still update that state, and opening one later loads the effects, applies the levels and starts
 * the remembered music. The sounds folder is scanned on first need and again when new files
 * arrive. Volume changes from the platform come in through a subscription held for the object's
 * lifetime.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/MixerOutput.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
bool IsMusicName(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return name.rfind("music_", 0) == 0;
}
}  // namespace

Audio::Audio(World& world) : _world(world) {
    Services& services = world.GetServices();
    _platform = services.GetAudioVolume();
    _volumeToken = services.onAudioVolumeChanged.Subscribe([this](float v) {
        _platform = v;
        ApplyLevels();
    });
}

Audio::~Audio() {
    // The subscribed callback captures this, so it must be gone before the object is.
    _world.GetServices().onAudioVolumeChanged.Unsubscribe(_volumeToken);
    CloseDevice();
}

void Audio::ScanSounds() {
    if (_scanned) return;
    // Set before the folder is read, so a missing folder counts as scanned and is not tried again
    // until SoundsArrived clears the flag.
    _scanned = true;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_world.GetAssetsDir() / "sounds", ec)) {
        const fs::path& path = entry.path();
        const bool ogg = path.extension() == ".ogg";
        if (!ogg && path.extension() != ".wav") continue;
        const std::string name = path.stem().string();
        // A compressed copy wins over the plain one (the web page ships only the compressed ones).
        auto [it, fresh] = _files.try_emplace(name, path);
        // Directory order is unspecified: an Ogg file found second replaces the WAV, while a WAV
        // found second leaves the Ogg entry alone.
        if (!fresh && ogg) it->second = path;
        if (!IsMusicName(name)) _effects.insert(name);
    }
}

fs::path Audio::FileOf(const std::string& name) {
    ScanSounds();
    auto it = _files.find(name);
    return it != _files.end() ? it->second : _world.GetAssetsDir() / "sounds" / (name + ".wav");
}

bool Audio::Knows(const std::string& name) {
    ScanSounds();
    if (_effects.count(name)) return true;
    if (_warned.insert(name).second) _world.GetLog().Warning("Audio: no sound named '" + name + "'");
    return false;
}

bool Audio::OpenDevice() {
    if (_output) return true;
    std::string error;
    _output = MixerOutput::Open(error);
    if (!_output) {
        _world.GetLog().Log("Audio: no sound device (" + error + "); the game plays without sound");
        return false;
    }
    ScanSounds();
    for (const std::string& name : _effects) {
        const fs::path file = FileOf(name);
        if (!_output->LoadEffect(name, file, error))
            _world.GetLog().Error("Audio: cannot load " + file.string() + ": " + error);
    }
    // Levels and pause set while there was no device were only stored; they reach it here, before
    // music starts.
    ApplyLevels();
    _output->SetPaused(_paused);
    if (!_music.empty()) {
        // PlayMusic ignores the name already in _music, so the field is cleared first, and the
        // copy keeps the name alive through that.
        const std::string music = _music;
        _music.clear();
        PlayMusic(music);
    }
    return true;
}

void Audio::CloseDevice() {
    // _music is kept, so reopening the device starts the same music again.
    _output.reset();
}

void Audio::PlayEffect(const std::string& name, float gain) {
    if (!Knows(name)) return;
    // An inaudible request returns before the frame is recorded, so it does not block an audible
    // one later in the same frame.
    if (_paused || GetOutputLevel(AudioGroup::Effects) <= 0 || gain <= 0) return;
    const long frame = _world.GetTime().GetFrameCount();
    // Two requests in frame 120: the first inserts 120 and plays, the second finds 120 and
    // returns. The first one's gain is the one used.
    auto [it, fresh] = _lastFrame.try_emplace(name, frame);
    if (!fresh && it->second == frame) return;
    it->second = frame;
    if (_output) _output->PlayEffect(name, std::clamp(gain, 0.0f, 1.0f));
    onEffectPlayed.Invoke(name);
}

void Audio::PlayMusic(const std::string& name) {
    if (name == _music) return;
    // Stored before the device check, so OpenDevice knows what to start.
    _music = name;
    _musicMissing = false;
    if (!_output) return;
    const fs::path file = FileOf(name);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        _musicMissing = true;
        _world.GetLog().Log("Audio: no file for the music '" + name + "' yet; it starts when one comes");
        return;
    }
    std::string error;
    if (!_output->PlayMusic(file, error))
        _world.GetLog().Error("Audio: cannot play " + file.string() + ": " + error);
}

void Audio::SoundsArrived() {
    // A copy of the names known before the rescan, so that only effects new to the set are loaded
    // below.
    const std::set<std::string> had = _effects;
    _scanned = false;
    ScanSounds();
    if (!_output) return;  // opening the device loads them all
    std::string error;
    for (const std::string& name : _effects) {
        if (had.count(name)) continue;
        const fs::path file = FileOf(name);
        if (!_output->LoadEffect(name, file, error))
            _world.GetLog().Error("Audio: cannot load " + file.string() + ": " + error);
    }
    if (_musicMissing) {
        const std::string music = _music;
        _music.clear();
        PlayMusic(music);
    }
}

void Audio::StopMusic() {
    _music.clear();
    _musicMissing = false;
    if (_output) _output->StopMusic();
}

void Audio::SetVolume(AudioGroup group, float volume) {
    _volume[Index(group)] = std::clamp(volume, 0.0f, 1.0f);
    ApplyLevels();
}

void Audio::SetMuted(AudioGroup group, bool muted) {
    _muted[Index(group)] = muted;
    ApplyLevels();
}

float Audio::GetOutputLevel(AudioGroup group) const {
    // A volume of 0.7 with the platform at 0.5 gives 0.35. Muting leaves the stored volume
    // untouched, so unmuting restores it.
    return _muted[Index(group)] ? 0.0f : _volume[Index(group)] * _platform;
}

void Audio::SetPaused(bool paused) {
    _paused = paused;
    if (_output) _output->SetPaused(paused);
}

void Audio::ApplyLevels() {
    if (!_output) return;
    _output->SetEffectsLevel(GetOutputLevel(AudioGroup::Effects));
    _output->SetMusicLevel(GetOutputLevel(AudioGroup::Music));
}

}  // namespace engine
