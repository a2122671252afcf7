#include "game/controller/PersistentData.h"

#include <stdexcept>
#include <vector>

namespace nGame::nController {

struct PersistentData::Values {
    std::unique_ptr<Pref<int>> coin, live, playingLevel, playingLevelSpecial;
    std::unique_ptr<Pref<bool>> sound, vibration;
    std::unique_ptr<Pref<int>> countInterAds, countRewardAds;
    std::unique_ptr<Pref<std::string>> lastActiveTime;
    std::unique_ptr<Pref<int>> liveCounter, countBoosterDrill, countBoosterHammer, countBoosterExtraBox;
};

std::unique_ptr<PersistentData::Values>& PersistentData::Slot() {
    static std::unique_ptr<Values> current;
    return current;
}

// Values replaced by a later Init: a few small objects per Init, kept so nobody holding one dangles.
std::vector<std::unique_ptr<PersistentData::Values>>& PersistentData::Retired() {
    static std::vector<std::unique_ptr<Values>> retired;
    return retired;
}

void PersistentData::Init(engine::Prefs& store, engine::Logger* log) {
    auto v = std::make_unique<Values>();
    auto i = [&](const char* key, int def) { return std::make_unique<Pref<int>>(store, log, key, def); };
    auto b = [&](const char* key, bool def) { return std::make_unique<Pref<bool>>(store, log, key, def); };
    v->coin = i("Coin", 100);
    v->live = i("Live", 5);
    v->playingLevel = i("PlayingLevel", 0);
    v->playingLevelSpecial = i("PlayingLevelSpecial", 0);
    v->sound = b("Sound", true);
    v->vibration = b("Vibration", true);
    v->countInterAds = i("CountInterAds", 0);
    v->countRewardAds = i("CountRewardAds", 0);
    v->lastActiveTime = std::make_unique<Pref<std::string>>(store, log, "LastActiveTime", "");
    v->liveCounter = i("LiveCounter", 0);
    v->countBoosterDrill = i("CountBoosterDrill", 0);
    v->countBoosterHammer = i("CountBoosterHammer", 0);
    v->countBoosterExtraBox = i("CountBoosterExtraBox", 0);
    if (Slot()) Retired().push_back(std::move(Slot()));
    Slot() = std::move(v);
}

bool PersistentData::IsInitialized() {
    return Slot() != nullptr;
}

const PersistentData::Values& PersistentData::Current() {
    if (!Slot()) throw std::logic_error("PersistentData used before PersistentData::Init");
    return *Slot();
}

PersistentData::Pref<int>& PersistentData::Coin() {
    return *Current().coin;
}
PersistentData::Pref<int>& PersistentData::Live() {
    return *Current().live;
}
PersistentData::Pref<int>& PersistentData::PlayingLevel() {
    return *Current().playingLevel;
}
PersistentData::Pref<int>& PersistentData::PlayingLevelSpecial() {
    return *Current().playingLevelSpecial;
}
PersistentData::Pref<bool>& PersistentData::Sound() {
    return *Current().sound;
}
PersistentData::Pref<bool>& PersistentData::Vibration() {
    return *Current().vibration;
}
PersistentData::Pref<int>& PersistentData::CountInterAds() {
    return *Current().countInterAds;
}
PersistentData::Pref<int>& PersistentData::CountRewardAds() {
    return *Current().countRewardAds;
}
PersistentData::Pref<std::string>& PersistentData::LastActiveTime() {
    return *Current().lastActiveTime;
}
PersistentData::Pref<int>& PersistentData::LiveCounter() {
    return *Current().liveCounter;
}
PersistentData::Pref<int>& PersistentData::CountBoosterDrill() {
    return *Current().countBoosterDrill;
}
PersistentData::Pref<int>& PersistentData::CountBoosterHammer() {
    return *Current().countBoosterHammer;
}
PersistentData::Pref<int>& PersistentData::CountBoosterExtraBox() {
    return *Current().countBoosterExtraBox;
}

}  // namespace nGame::nController
